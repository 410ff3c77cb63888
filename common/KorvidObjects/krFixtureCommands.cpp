// A fixture's context menu and its commands.
#include "krFixture.h"

void krFixture::AppendContextMenu(wxMenu*)
{
}
void krFixture::OnContextResult(wxCommandEvent&, wxWindow*)
{
}
void krFixture::GroupFixtures(wxWindow*)
{
}
void krFixture::Activate()
{
}
void krFixture::RebindLibFixture(gxLibFixture*)
{
}
