#include "krSoftpatchDialog.h"

void krSoftpatchDialog::LoadTemplate()
{
}

void krSoftpatchDialog::StoreTemplate()
{
}

void krSoftpatchDialog::LoadTemplateFrom(const wxString& /*path*/)
{
}

void krSoftpatchDialog::StoreTemplateTo(const wxString& /*path*/)
{
}

void krSoftpatchDialog::ProcessLine(const wxString& /*line*/)
{
}

wxArrayString krSoftpatchDialog::GetValueArray(const wxString& /*text*/, char /*separator*/)
{
    return {};
}

void krSoftpatchDialog::ValStringToArray(const wxString& /*word*/, int* /*entry*/)
{
}

void krSoftpatchDialog::SetUniverseFromString(const wxString& /*text*/)
{
}
