/*
 * Loads and stores the soft-patch editor's templates. LoadTemplate asks for a path and
 * LoadTemplateFrom picks the reader by its ending; both readers turn words into the same kind of
 * table entry and write them row by row into the merge, primary, secondary and, where the editor
 * has one, tertiary tables. Unusable rows and unknown merge words are passed over, so a template
 * may change only part of the port. Storing goes the other way, from the tables through
 * CsvTemplateText to a CSV file, for generation-3 editors only.
 */
#include "krSoftpatchDialog.h"

#include "ConfigFile/gxXmlReader.h"
#include "CustomProperties/krPortTables.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseSettings.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textfile.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace
{
const char* const kCsvTitle = "Korvid v4 Softpatch CSV version 1.0";
const char* const kCsvHeader = "Channel,Mode,Primary channel,Secondary channel,Tertiary channel";
const char* const kLoadWildcard = "Korvid v4 softpatch template(*.stp)|*.stp|Korvid v4 csv "
                                  "softpatch template(*.csv)|*.csv";
const char* const kStoreWildcard = "Korvid v4 csv softpatch template(*.csv)|*.csv";

// A table entry without this bit is a 0-based source channel, 0 to 511; with it, the low bits are
// a fixed level. Channel 5 is thus 4, and level 128 is 512 + 128 = 640.
constexpr int kFixedBit = 512;
constexpr int kHighestLevel = 255;

struct Word
{
    const char* text;
    int code;
};

// The merge words of the generation-3 coding, which the CSV format always carries; the
// index is the code.
const Word kGeneration3Merges[] = {{"pri", 0},  {"sec", 1}, {"ter", 2}, {"htp", 3},
                                   {"htpm", 4}, {"con", 5}, {"fad", 6}};
// XML merge words of generation-1 and -2 editors.
const Word kOlderXmlMerges[] = {{"pri", 0}, {"sec", 1}, {"htp", 2}, {"ltp/flx", 3}};
// CSV merge words a generation-1 or -2 editor can take.
const Word kOlderCsvMerges[] = {{"pri", 0}, {"sec", 1}, {"htp", 2}};
// The codes double as positions in the flex mode choice, which ApplyFlexOptions selects by code.
const Word kFlexModes[] = {{"ltp", 0}, {"max", 1}, {"ctr", 2}, {"xfd", 3}};

// Sets code to the code of the word when the table holds it.
template <size_t N>
void TakeWord(const Word (&words)[N], const wxString& word, int* code)
{
    // An unknown word leaves code untouched, so a caller sets its fallback beforehand or keeps the
    // value it already had. The comparison is case-sensitive.
    for (const Word& known : words)
        if (word == known.text)
        {
            *code = known.code;
            return;
        }
}

// Accepts plain ASCII digits only: no sign, no space, no empty text. ProcessLine relies on it to
// tell channel rows from other lines.
bool IsDecimalNumber(const wxString& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; });
}

bool IsFixedWord(const wxString& word)
{
    return word.StartsWith("F");
}

// The level of a fixed word ("F" and a number); -1 outside 0..255.
long FixedLevel(const wxString& word)
{
    const long level = gxLeadingWholeNumber(word.Mid(1));
    return level >= 0 && level <= kHighestLevel ? level : -1;
}

// A source channel word: its 1-based channel as a table value, none outside 1..512.
int SourceEntry(const wxString& word)
{
    const long channel = gxLeadingWholeNumber(word);
    return channel >= 1 && channel <= krSoftpatchDialog::kChannels ? int(channel - 1)
                                                                   : krSOFTPATCH_NONE;
}

// The table value of an XML value word: a fixed level n is n with the fixed bit set.
int XmlValueEntry(const wxString& word)
{
    if (!IsFixedWord(word))
        return SourceEntry(word);
    const long level = FixedLevel(word);
    return level < 0 ? krSOFTPATCH_NONE : int(level | kFixedBit);
}

// How a table value is written in a CSV template.
wxString CsvValueWord(int entry)
{
    // The bit is tested first because the low nine bits alone cannot tell a level from a channel:
    // 640 gives "F128", 4 gives "5".
    if (entry & kFixedBit)
        return wxString::Format("F%d", entry & 511);
    return wxString::Format("%d", (entry & 511) + 1);
}

void ShowMessage(const wxString& text)
{
    wxMessageBox(text, _("Message"), wxOK);
}

// Storing writes generation-3 templates only; older editors are told so.
bool RefusesStore(const krSoftpatchDialog& editor)
{
    if (!editor.IsDualCustom() && editor.GetGeneration() == 3)
        return false;
    ShowMessage(_("Template generation for older firmware is not supported"));
    return true;
}
} // namespace

void krSoftpatchDialog::LoadTemplate()
{
    wxFileDialog dialog(this, _("Load template"), wxString(), wxString(), kLoadWildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK && !dialog.GetPath().empty())
        LoadTemplateFrom(dialog.GetPath());
}

void krSoftpatchDialog::StoreTemplate()
{
    if (RefusesStore(*this))
        return;
    wxFileDialog dialog(this, _("Save template"), wxString(), "template.csv", kStoreWildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() == wxID_OK && !dialog.GetPath().empty())
        StoreTemplateTo(dialog.GetPath());
}

void krSoftpatchDialog::LoadTemplateFrom(const wxString& path)
{
    if (!m_primary)
        return;
    // Taken before any row is written, so that NotifyIfChanged has the state from before the load
    // to compare with.
    const std::vector<int> before = CapturePortState();
    if (path.EndsWith(".stp"))
        LoadXmlTemplate(path);
    else
        LoadCsvTemplate(path);
    NotifyIfChanged(before);
}

void krSoftpatchDialog::LoadXmlTemplate(const wxString& path)
{
    wxXmlDocument document;
    // A file that does not parse is ignored; one refused for its depth or size is named.
    const gxXmlReader::Result read = gxXmlReader::Load(path, &document);
    if (read != gxXmlReader::Result::ok)
    {
        const wxString refusal = gxXmlReader::DescribeRefusal(read, path);
        if (!refusal.empty())
            ShowMessage(refusal);
        return;
    }
    const wxXmlNode* root = document.GetRoot();
    const wxString version = root->GetAttribute("version");
    if (root->GetName() != "softpatch_template" || (version != "4.0" && version != "4.1"))
        return;
    const wxXmlNode* child = root->GetChildren();
    // Whitespace and comments can come before the first element, and only that first element is
    // looked at for the flex options. The config loop starts at the same node, since a template
    // without flex options begins with a config.
    while (child && child->GetType() != wxXML_ELEMENT_NODE)
        child = child->GetNext();
    if (child && child->GetName() == "flex_options" && m_flexChannel)
        ApplyFlexOptions(*child);
    for (; child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == "config")
            ApplyConfig(*child);
}

// Writes through the port's flex pointers first, then sets the controls from the stored values. An
// unknown flex_mode keeps the present merge type; channel 600 becomes 512 and 0 becomes 1.
void krSoftpatchDialog::ApplyFlexOptions(const wxXmlNode& options)
{
    TakeWord(kFlexModes, options.GetAttribute("flex_mode"), m_flexMergeType);
    // The spin control could not show a channel outside its range, and the port would be
    // programmed with it.
    *m_flexChannel = int(std::clamp(gxLeadingWholeNumber(options.GetAttribute("channel", "1")), 1L,
                                    long(kChannels)));
    SetUniverseFromString(options.GetAttribute("universe", "1"));
    m_flexModeChoice->SetSelection(*m_flexMergeType);
    const krUniverse* universe = krUniverse::GetUniverse(*m_flexUniverseIndex, *m_flexUniverseType);
    m_flexUniverseCombo->ChangeValue(universe ? universe->GetName() : wxString());
    m_flexChannelSpin->SetValue(*m_flexChannel);
}

void krSoftpatchDialog::ApplyConfig(const wxXmlNode& config)
{
    const long channel = gxLeadingWholeNumber(config.GetAttribute("channel", "1"));
    if (channel < 1 || channel > kChannels)
        return;
    const int row = int(channel - 1);
    const wxString mode = config.GetAttribute("mode");
    if (m_tertiary)
        TakeWord(kGeneration3Merges, mode, &m_merge[row]);
    else
        TakeWord(kOlderXmlMerges, mode, &m_merge[row]);
    // A missing pri or sec means source channel 1, entry 0; a missing ter means fixed level 0,
    // entry 512.
    m_primary[row] = XmlValueEntry(config.GetAttribute("pri", "1"));
    m_secondary[row] = XmlValueEntry(config.GetAttribute("sec", "1"));
    if (m_tertiary)
        m_tertiary[row] = XmlValueEntry(config.GetAttribute("ter", "F000"));
    UpdateListItem(row);
}

void krSoftpatchDialog::LoadCsvTemplate(const wxString& path)
{
    wxTextFile file;
    bool opened = false;
    {
        // Holds back wxWidgets' own log message, so that a failed open is reported once, by the
        // message box below.
        wxLogNull quiet;
        opened = file.Open(path);
    }
    if (!opened)
    {
        ShowMessage(_("Error opening file"));
        return;
    }
    // The title line has too few items and the header's first item is no number, so ProcessLine
    // drops both without a special case.
    for (size_t i = 0; i < file.GetLineCount(); ++i)
        ProcessLine(file.GetLine(i));
}

// Applies one CSV row. In a generation-3 editor "12,htp,5,F128,F000" sets row 11: merge 3, primary
// 4, secondary 640 and tertiary 512. Five items are required even in an older editor, which then
// ignores the fifth.
void krSoftpatchDialog::ProcessLine(const wxString& line)
{
    constexpr size_t kItems = 5;
    if (!m_primary)
        return;
    wxArrayString items = GetValueArray(line, ',');
    if (items.size() != kItems)
        items = GetValueArray(line, ';');
    if (items.size() != kItems || !IsDecimalNumber(items[0]))
        return;
    const long channel = gxLeadingWholeNumber(items[0]);
    if (channel < 1 || channel > kChannels)
        return;
    const int row = int(channel - 1);
    // Older editors have no tertiary table and fewer merge codes.
    if (m_tertiary)
        TakeWord(kGeneration3Merges, items[1], &m_merge[row]);
    else
        TakeWord(kOlderCsvMerges, items[1], &m_merge[row]);
    ValStringToArray(items[2], &m_primary[row]);
    ValStringToArray(items[3], &m_secondary[row]);
    if (m_tertiary)
        ValStringToArray(items[4], &m_tertiary[row]);
    UpdateListItem(row);
}

// Splits text at the separator and trims each item. An empty item in the middle is kept, so "1,,3"
// gives three, but nothing is added after a last separator: "1,2," gives two.
wxArrayString krSoftpatchDialog::GetValueArray(const wxString& text, char separator)
{
    wxArrayString items;
    wxString remaining = text;
    while (!remaining.empty())
    {
        const size_t at = remaining.find(separator);
        wxString item = remaining.substr(0, at);
        items.push_back(item.Trim(true).Trim(false));
        remaining = at == wxString::npos ? wxString() : remaining.substr(at + 1);
        remaining.Trim(true).Trim(false);
    }
    return items;
}

// Converts one CSV value word: "5" gives 4, "F128" gives 640, and "0" or "F300" gives
// krSOFTPATCH_NONE.
void krSoftpatchDialog::ValStringToArray(const wxString& word, int* entry)
{
    if (!IsFixedWord(word))
    {
        *entry = SourceEntry(word);
        return;
    }
    const long level = FixedLevel(word);
    *entry = level < 0 ? krSOFTPATCH_NONE : int(kFixedBit + level);
}

// "a3" or "A3" means Art-Net index 3, and plain digits such as "3" mean index 3 of
// g_StandardUniverseType. Other text passes index -1 with the present type to MoveFlexUniverse.
void krSoftpatchDialog::SetUniverseFromString(const wxString& text)
{
    if (!m_flexUniverseType)
        return;
    const wxString first = text.Left(1).Lower();
    const Word prefixes[] = {
        {"s", krUNIVERSE_SACN}, {"a", krUNIVERSE_ARTNET}, {"n", krUNIVERSE_SHOWNET}};
    int prefixType = -1;
    TakeWord(prefixes, first, &prefixType);
    int type = *m_flexUniverseType;
    int index = -1;
    if (prefixType >= 0)
    {
        type = prefixType;
        index = gxLeadingInt(text.Mid(1));
    }
    else if (IsDecimalNumber(text))
    {
        type = g_StandardUniverseType;
        index = gxLeadingInt(text);
    }
    MoveFlexUniverse(index, type);
}

void krSoftpatchDialog::StoreTemplateTo(const wxString& path)
{
    // Checked here as well as in StoreTemplate, since this method can be called with a path
    // directly and CsvTemplateText reads the tertiary table, which older editors lack.
    if (RefusesStore(*this))
        return;
    // A temporary file beside the path replaces the old file only once it is written whole.
    wxTempFile file;
    bool written = false;
    {
        wxLogNull quiet;
        // Each step runs only if the one before it succeeded. Without Commit the temporary file is
        // discarded when file goes out of scope, and the old file stays as it was.
        written = file.Open(path) && file.Write(CsvTemplateText(), wxConvUTF8) && file.Commit();
    }
    if (!written)
        ShowMessage(_("Error creating csv file"));
}

wxString krSoftpatchDialog::CsvTemplateText() const
{
    wxString text = wxString(kCsvTitle) + "\n" + kCsvHeader + "\n";
    for (int row = 0; row < kChannels; ++row)
    {
        const int merge = m_merge[row];
        // A merge code outside the table is written as an empty word, which on loading leaves that
        // channel's merge as it is.
        const bool known = merge >= 0 && merge < int(std::size(kGeneration3Merges));
        text << row + 1 << ',' << (known ? kGeneration3Merges[merge].text : "") << ','
             << CsvValueWord(m_primary[row]) << ',' << CsvValueWord(m_secondary[row]) << ','
             << CsvValueWord(m_tertiary[row]) << '\n';
    }
    return text;
}
