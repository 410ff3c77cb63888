#include "krBidirectionalPortProperty.h"
#include "krInputPortProperty.h"
#include "krOutputPortProperty.h"

void* krBidirectionalPortProperty::GetPropertyUndoStruct()
{
    return nullptr;
}

void krBidirectionalPortProperty::UndoProperty(void* snapshot)
{
}

void* krOutputPortProperty::GetPropertyUndoStruct()
{
    return nullptr;
}

void krOutputPortProperty::UndoProperty(void* snapshot)
{
}

void* krInputPortProperty::GetPropertyUndoStruct()
{
    return nullptr;
}

void krInputPortProperty::UndoProperty(void* snapshot)
{
}
