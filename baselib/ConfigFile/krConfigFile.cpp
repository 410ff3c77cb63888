/*
 * Turns a configuration text into lines of items and follows includes through a chain of nested
 * readers. The constructor opens the text and stores its lines; each ProcessNextLine then splits
 * one in place and leaves its identifier and items for the getters. Item texts point into the line
 * buffer, so they hold only until the next ProcessNextLine. While an included file is open, the
 * outer reader's getters answer from the innermost one. A fatal syntax error ends the file it
 * stands in; other errors are only reported.
 */
#include "krConfigFile.h"

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <system_error>

namespace
{

void ShowMessageBox(const wxString& text, const wxString& caption)
{
    wxMessageBox(text, caption, wxOK | wxCENTRE);
}

krConfigFile::MessageFunction& Message()
{
    static krConfigFile::MessageFunction function = ShowMessageBox;
    return function;
}

bool IsLetter(wchar_t c)
{
    return std::iswalpha(static_cast<wint_t>(c)) != 0;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// value x 10 + digit, held at the largest int instead of overflowing on a long run of digits.
int AppendDigit(int value, wchar_t digit)
{
    const int d = digit - L'0';
    // Tested before multiplying, as signed overflow is undefined. With a 32-bit int, 214748364 and
    // the digit 7 give 2147483647; the digit 8 lowers the limit to 214748363, so the result is
    // held.
    return value > (INT_MAX - d) / 10 ? INT_MAX : value * 10 + d;
}

// The real path of an existing file (links followed, "." and ".." gone); empty when the file
// does not exist.
wxString CanonicalPath(const wxString& path)
{
    std::error_code error;
    const std::filesystem::path resolved =
        std::filesystem::canonical(std::filesystem::path(path.fn_str().data()), error);
    return error ? wxString() : wxString(resolved.c_str(), *wxConvFileName);
}

// The real path of the folder that holds path; empty when it does not exist.
wxString CanonicalFolder(const wxString& path)
{
    wxFileName name(path);
    // A bare file name has an empty folder part, which can't be resolved; made absolute, it gets
    // the working directory.
    name.MakeAbsolute();
    return CanonicalPath(name.GetPath(wxPATH_GET_VOLUME));
}

// Splits text the way a text file is split into lines: at "\n", "\r\n" or "\r"; a final line
// ending adds no empty line.
std::vector<wxString> SplitLines(const wxString& text)
{
    // A line moved to a larger vector is copied whole, so the lines are counted first.
    const auto ends = std::count_if(text.begin(), text.end(),
                                    [](const wxUniChar c) { return c == '\n' || c == '\r'; });
    std::vector<wxString> lines;
    // An upper bound: "\r\n" counts twice, and one is added for a last line without an ending.
    // "a\r\nb" reserves three and stores two.
    lines.reserve(static_cast<size_t>(ends) + 1);
    auto start = text.begin();
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        const wxUniChar c = *it;
        if (c != '\n' && c != '\r')
            continue;
        lines.emplace_back(start, it);
        if (c == '\r' && it + 1 != text.end() && *(it + 1) == '\n')
            ++it;
        start = it + 1;
    }
    // After a final line ending, start is already at the end: "a\n" gives one line, "a\n\n" two.
    if (start != text.end())
        lines.emplace_back(start, text.end());
    return lines;
}

} // namespace

// Opens the outermost file. Text without a byte order mark that is not valid UTF-8 is taken as ISO
// 8859-1, where each byte is a character.
krConfigFile::krConfigFile(const wxString& path, krConfigFileType type)
    : m_path(path), m_folder(wxFileName(path).GetPath(wxPATH_GET_VOLUME)), m_fileType(type)
{
    wxLogNull quiet; // a missing file is its reader's to report
    Open(path, wxConvAuto(wxFONTENCODING_ISO8859_1));
    if (IsOpened())
    {
        m_canonicalPath = CanonicalPath(path);
        // Included readers copy this folder, so nested includes are held to the outermost file's
        // folder, not to their own.
        m_rootFolder = CanonicalFolder(path);
    }
}

// The text must be in place before Open, which splits it into lines through OnRead.
krConfigFile::krConfigFile(krConfigFileText, const wxString& sourceName, const wxString& text)
    : m_path(sourceName), m_inMemory(true), m_memoryText(text)
{
    Open(sourceName);
}

// Opens an included file one level below its parent. The parent owns this reader through
// m_included, so the pointer back to it stays valid.
krConfigFile::krConfigFile(const wxString& path, const krConfigFile* parent)
    : m_parent(parent),
      m_path(path),
      m_folder(wxFileName(path).GetPath(wxPATH_GET_VOLUME)),
      m_rootFolder(parent->m_rootFolder),
      m_depth(parent->m_depth + 1)
{
    wxLogNull quiet;
    Open(path, wxConvAuto(wxFONTENCODING_ISO8859_1));
    if (IsOpened())
        m_canonicalPath = CanonicalPath(path);
}

krConfigFile::~krConfigFile() = default;

// Open calls OnExists, OnOpen, OnRead and OnClose in turn; for text held in memory, the three that
// would touch the file just report success.
bool krConfigFile::OnExists() const
{
    return m_inMemory || wxTextFile::OnExists();
}

bool krConfigFile::OnOpen(const wxString& name, wxTextBufferOpenMode mode)
{
    return m_inMemory || wxTextFile::OnOpen(name, mode);
}

bool krConfigFile::OnClose()
{
    return m_inMemory || wxTextFile::OnClose();
}

// The lines are kept here rather than in the text buffer, whose array grows by a few thousand
// lines at a time, copying every line each time: a library file of a million lines took most
// of its reading time to be stored.
bool krConfigFile::OnRead(const wxMBConv& conv)
{
    if (m_inMemory)
    {
        m_lines = SplitLines(m_memoryText);
        m_memoryText.clear();
        return true;
    }
    wxFile file(GetName());
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, conv))
        return false;
    m_lines = SplitLines(text);
    return true;
}

krConfigFile::MessageFunction krConfigFile::SetMessageFunction(MessageFunction function)
{
    MessageFunction before = std::move(Message());
    Message() = function ? std::move(function) : MessageFunction(ShowMessageBox);
    return before;
}

// TakeNextLine has already counted the current line, so m_lineNumber is its number from 1.
void krConfigFile::ErrorMsg(int column, const wxString& message)
{
    Message()(m_path, wxString::Format("Config File Error on Line %d:%d\n%s", m_lineNumber, column,
                                       message));
}

bool krConfigFile::AllLinesTaken() const
{
    // Past its last line a file yields one empty line more; an empty file yields none.
    const size_t count = m_lines.size();
    // Three lines end at line number 4, not 3. The extra turn is what lets an include on the last
    // line be read: the number is still 3 while the included file is open.
    return count == 0 || static_cast<size_t>(m_lineNumber) == count + 1;
}

// Moves to the next line for the caller; false at the end or after a fatal error. Blank and
// comment lines are passed over within one call, so a comment above an identifier line is still
// there for GetLastComment. Tab lines are returned even when empty, the one past the last line
// included.
bool krConfigFile::ProcessNextLine()
{
    m_lastComment.clear();
    if (!IsOpened() || m_fatal)
        return false;
    for (;;)
    {
        if (AllLinesTaken())
            return false;
        if (m_included)
        {
            if (m_included->ProcessNextLine())
                return true;
            // Whether it ended or met a fatal error, the included file is dropped and the outer
            // one goes on after its include line.
            m_included.reset();
        }
        TakeNextLine();
        if (m_fileType == krConfigFileTabs)
        {
            SplitTabLine();
            return true;
        }
        SplitIdentifierLine();
        if (m_fatal)
        {
            // The broken line is no line of the file: nothing reads as its identifier.
            m_ident = nullptr;
            m_itemCount = 0;
            return false;
        }
        if (!m_ident)
            continue;
        if (std::wcscmp(m_ident, L"#include") != 0)
            return true;
        // Text in memory has no folder to look in, so its include lines are skipped without a
        // message.
        if (!m_inMemory && m_itemCount > 0 && m_items[0].type == 3)
            OpenInclude();
    }
}

void krConfigFile::TakeNextLine()
{
    m_ident = nullptr;
    m_itemCount = 0;
    // NewItem sets only type and text; without this reset, a string item would show the value of
    // an earlier line's number.
    for (Item& item : m_items)
        item = Item();
    const size_t next = static_cast<size_t>(m_lineNumber);
    // Each line is taken once.
    m_wholeLine = next < m_lines.size() ? std::move(m_lines[next]) : wxString();
    ++m_lineNumber;
    // Splitting writes zeros into this copy, while m_wholeLine keeps the text intact for
    // GetWholeLine.
    m_line.assign(m_wholeLine.wc_str(), m_wholeLine.length());
}

void krConfigFile::OpenInclude()
{
    wxString name(m_items[0].text);
    name.Replace("\\", "/");
    wxFileName fileName(name);
    fileName.MakeAbsolute(m_folder);
    const wxString path = fileName.GetFullPath();
    // The checks below compare real paths, so a link or ".." that leads out of the root folder
    // counts as outside.
    const wxString resolved = CanonicalPath(path);
    if (resolved.empty() || !IsInsideRootFolder(resolved))
    {
        // Only files inside the library's own folder are read: a definition a show file
        // carries away must not hold any other file of the machine.
        ErrorMsg(1, "Unable to open include file");
        return;
    }
    if (IsOpenInChain(resolved))
    {
        ErrorMsg(1, "Include file is already being read");
        return;
    }
    if (m_depth >= MaxIncludeDepth)
    {
        ErrorMsg(1, "Include files nested too deeply");
        return;
    }
    auto included = std::unique_ptr<krConfigFile>(new krConfigFile(path, this));
    if (!included->IsOpened())
    {
        ErrorMsg(1, "Unable to open include file");
        return;
    }
    m_included = std::move(included);
}

bool krConfigFile::IsInsideRootFolder(const wxString& resolved) const
{
    // An empty root would otherwise give the prefix "/" on Unix, which every absolute path starts
    // with.
    if (m_rootFolder.empty())
        return false;
    // The closing separator keeps siblings apart: /lib/a must not match /lib/ab/x.txt.
    const wxString prefix = m_rootFolder.EndsWith(wxFILE_SEP_PATH) ? m_rootFolder
                                                                   : m_rootFolder + wxFILE_SEP_PATH;
    return resolved.StartsWith(prefix);
}

bool krConfigFile::IsOpenInChain(const wxString& resolved) const
{
    // Only files open up the chain are compared, so a file may be included twice in a row but not
    // from within itself.
    for (const krConfigFile* file = this; file; file = file->m_parent)
        if (file->m_canonicalPath == resolved)
            return true;
    return false;
}

// Callers check m_itemCount against MaxItems first. The text is not ended yet: the zero is written
// when its separator is met.
krConfigFile::Item& krConfigFile::NewItem(int type, wchar_t* text)
{
    Item& item = m_items[m_itemCount++];
    item.type = type;
    item.text = text;
    return item;
}

void krConfigFile::Fatal(int column, const wxString& message)
{
    ErrorMsg(column, message);
    m_fatal = true;
}

// The identifier-line state machine; its states are named where they are entered.
void krConfigFile::SplitIdentifierLine()
{
    enum State
    {
        Start,
        Identifier,
        AfterIdentifier,
        ItemExpected,
        AfterItem,
        IntegerPart,
        Fraction,
        BareWord,
        Quoted,
        AfterSlash,
        CommentStart,
        Comment,
    };
    // The line Size=12,"a b",,x gives the identifier Size and four items: the number 12, the
    // string a b, an empty item of type 0 and the bare word x. Separators are overwritten with
    // zeros, and the buffer's own zero ends the last item.
    State state = Start;
    Item* number = nullptr;
    float weight = 0;
    wchar_t* const line = m_line.data();
    for (wchar_t* p = line; *p; ++p)
    {
        const wchar_t c = *p;
        const int column = static_cast<int>(std::min<std::ptrdiff_t>(p - line + 1, INT_MAX));
        switch (state)
        {
        case Start:
            if (IsLetter(c) || c == L'#')
            {
                m_ident = p;
                state = Identifier;
            }
            else if (c == L'/')
                state = AfterSlash;
            break;
        case Identifier:
            if (c == L'=' || c == L' ')
            {
                *p = 0;
                state = c == L'=' ? ItemExpected : AfterIdentifier;
            }
            else if (!IsLetter(c))
                return Fatal(column, wxString());
            break;
        case AfterIdentifier:
            if (c == L'=')
                state = ItemExpected;
            else if (c != L' ')
                return Fatal(column, wxString());
            break;
        case ItemExpected:
            if (m_itemCount == MaxItems)
                return Fatal(column, "Too many items in line");
            // A sign is not a digit, so -5 becomes a bare word of type 3.
            if (IsDigit(c))
            {
                number = &NewItem(1, p);
                number->value = c - L'0';
                number->floatValue = static_cast<float>(number->value);
                state = IntegerPart;
            }
            else if (c == L'"')
            {
                NewItem(3, p + 1);
                state = Quoted;
            }
            else if (c == L',')
                NewItem(0, nullptr);
            else if (c == L'/')
                state = AfterSlash;
            else if (c != L' ')
            {
                NewItem(3, p);
                state = BareWord;
            }
            break;
        case AfterItem:
            if (c == L',')
                state = ItemExpected;
            else if (c != L' ')
                return Fatal(column, wxString());
            break;
        case IntegerPart:
        case Fraction:
            // Characters that fit no branch here are reported and left out: 1x2 still reads as 12.
            if (c == L',' || c == L' ')
            {
                *p = 0;
                state = c == L',' ? ItemExpected : AfterItem;
            }
            else if (state == IntegerPart && IsDigit(c))
            {
                number->value = AppendDigit(number->value, c);
                number->floatValue = static_cast<float>(number->value);
            }
            else if (state == IntegerPart && c == L'.')
            {
                // For 12.25, 2 x 0.1 and then 5 x 0.01 are added to the float 12; the int stays at
                // 12.
                weight = 0.1f;
                state = Fraction;
            }
            else if (state == Fraction && IsDigit(c))
            {
                number->floatValue += static_cast<float>(c - L'0') * weight;
                weight /= 10;
            }
            else
                ErrorMsg(column, wxString());
            break;
        case BareWord:
            // Only a comma ends a bare word; spaces and slashes in it belong to the text.
            if (c == L',')
            {
                *p = 0;
                state = ItemExpected;
            }
            break;
        case Quoted:
            if (c == L'"')
            {
                *p = 0;
                state = AfterItem;
            }
            break;
        case AfterSlash:
            if (c == L'/')
                state = CommentStart;
            break;
        case CommentStart:
            // Leading dashes and blanks are dropped: "// -- Name" gives "Name".
            if (IsLetter(c) || IsDigit(c))
            {
                m_lastComment.assign(1, c);
                state = Comment;
            }
            break;
        case Comment:
            m_lastComment += c;
            break;
        }
    }
}

// Splits a line at its tabs. The fields 12ab, an empty one and foo give two items: a number of
// value 12 whose text is 12ab, and the string foo. An empty field makes no item, so later ones
// move up.
void krConfigFile::SplitTabLine()
{
    enum State
    {
        Between,
        Text,
        Number,
        Rest,
    };
    State state = Between;
    Item* number = nullptr;
    for (wchar_t* p = m_line.data(); *p; ++p)
    {
        const wchar_t c = *p;
        if (c == L'\t')
        {
            if (state != Between)
                *p = 0;
            state = Between;
            continue;
        }
        if (state == Number)
        {
            if (IsDigit(c))
                number->value = AppendDigit(number->value, c);
            else
                state = Rest;
        }
        else if (state == Between && (IsLetter(c) || IsDigit(c)))
        {
            // Fields past the table's room are passed over.
            if (m_itemCount == MaxItems)
                state = Rest;
            else if (IsDigit(c))
            {
                number = &NewItem(1, p);
                number->value = c - L'0';
                state = Number;
            }
            else
            {
                NewItem(3, p);
                state = Text;
            }
        }
    }
}

// Follows the open includes down to the file whose line ProcessNextLine last returned.
const krConfigFile& krConfigFile::Innermost() const
{
    const krConfigFile* file = this;
    while (file->m_included)
        file = file->m_included.get();
    return *file;
}

const wchar_t* krConfigFile::GetIdent() const
{
    return Innermost().m_ident;
}

int krConfigFile::GetItemCount() const
{
    return Innermost().m_itemCount;
}

// Null for an index outside the current line, which the getters turn into 0 or an empty string.
const krConfigFile::Item* krConfigFile::FindItem(int i) const
{
    const krConfigFile& file = Innermost();
    return i >= 0 && i < file.m_itemCount ? &file.m_items[i] : nullptr;
}

int krConfigFile::GetType(int i) const
{
    const Item* item = FindItem(i);
    return item ? item->type : 0;
}

int krConfigFile::GetValue(int i) const
{
    const Item* item = FindItem(i);
    return item ? item->value : 0;
}

float krConfigFile::GetFloat(int i) const
{
    const Item* item = FindItem(i);
    return item ? item->floatValue : 0;
}

// An empty item, as between two commas, gives a null pointer rather than an empty string.
const wchar_t* krConfigFile::GetString(int i) const
{
    const Item* item = FindItem(i);
    return item ? item->text : L"";
}

// Finds a text in a word list ended by a null pointer, comparing case exactly. The index -1 stands
// for the identifier. Returns -1 for a word not listed and -2 when there is no list or no text, as
// for an empty item.
int krConfigFile::GetStringIndex(const wchar_t* const* list, int i) const
{
    wxASSERT_MSG(list, "GetStringIndex needs a word list");
    const Item* item = FindItem(i);
    const wchar_t* text = i == -1 ? GetIdent() : item ? item->text : nullptr;
    if (!list || !text)
        return -2;
    for (int n = 0; list[n]; ++n)
        if (std::wcscmp(list[n], text) == 0)
            return n;
    return -1;
}

// The pointer holds until the next ProcessNextLine clears the comment; null when there is none.
const wchar_t* krConfigFile::GetLastComment() const
{
    const krConfigFile& file = Innermost();
    return file.m_lastComment.empty() ? nullptr : file.m_lastComment.c_str();
}

const wxString& krConfigFile::GetWholeLine() const
{
    return Innermost().m_wholeLine;
}

// Counts within the innermost file, so the number returns to the outer file's count once an
// include ends.
int krConfigFile::GetLineNumber() const
{
    return Innermost().m_lineNumber;
}
