#include "krScene.h"

wxIMPLEMENT_DYNAMIC_CLASS(krScene, gxObjectWithProperties);

krSceneFixture::krSceneFixture(krFixture* fixture) : m_Fixture(fixture)
{
}
void krSceneFixture::SetNumberOfParameters(int)
{
}
krScene::krScene()
{
}
krScene::krScene(const wxString&)
{
}
void krScene::SaveScene(gxObjectWithPropertiesPool*)
{
}
void krScene::PlayScene(int)
{
}
void krScene::ReleaseScene(int)
{
}
void krScene::ClearScene()
{
}
krSceneFixture* krScene::FindSceneFixtureByFixtureID(int) const
{
    return nullptr;
}
void krScene::LoadScenes(wxXmlNode*)
{
}
void krScene::CopyFrom(gxObjectWithProperties*)
{
}
void krScene::SaveExtraXmlInformation(wxXmlNode*)
{
}
void krScene::LoadExtraXmlInformation(wxXmlNode*)
{
}
void krScene::AppendContextMenu(wxMenu*)
{
}
void krScene::OnContextResult(wxCommandEvent&, wxWindow*)
{
}
bool krScene::GetItemAttributeForColumn(int, wxDataViewItemAttr&)
{
    return true;
}
