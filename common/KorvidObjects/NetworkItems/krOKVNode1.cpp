/*
 * Turns the inherited one-port node into a branded model by changing properties after the base
 * constructor has run.
 */
#include "krOKVNode1.h"

#include "krOemNodeSetup.h"

wxIMPLEMENT_DYNAMIC_CLASS(krOKVNode1, krZYRNode1r);

krOKVNode1::krOKVNode1()
{
    LockProperty().SetFlags(gxPROP_HIDDEN);
    ItemTypeProperty().SetValue("OKV Orrin ORS1");
    SetDeviceCode(0x0B10);
    krOemNodeSetup::SetBrandColour(*this);
}

krOKVNode1::~krOKVNode1() = default;
