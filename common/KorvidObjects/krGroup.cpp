#include "krGroup.h"

wxIMPLEMENT_DYNAMIC_CLASS(krGroup, gxObjectWithProperties);

krGroup::krGroup()
{
}
krGroup::krGroup(const wxString&, const wxArrayInt& fixtureIDs) : m_FixtureIDs(fixtureIDs)
{
}
bool krGroup::GroupFixtures(wxWindow*)
{
    return false;
}
void krGroup::UpdateGroup()
{
}
unsigned int krGroup::GetNextFreeID(const gxObjectWithPropertiesPool*)
{
    return 1;
}
int krGroup::CompareInt(int*, int*)
{
    return 0;
}
void krGroup::LoadGroups(wxXmlNode*)
{
}
void krGroup::SaveExtraXmlInformation(wxXmlNode*)
{
}
void krGroup::LoadExtraXmlInformation(wxXmlNode*)
{
}
void krGroup::Select(bool, bool, int)
{
}
void krGroup::AppendContextMenu(wxMenu*)
{
}
void krGroup::OnContextResult(wxCommandEvent&, wxWindow*)
{
}
void krGroup::MoveItem(bool)
{
}
bool krGroup::GetItemAttributeForColumn(int, wxDataViewItemAttr&)
{
    return true;
}
