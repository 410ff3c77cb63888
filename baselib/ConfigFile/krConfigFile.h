#pragma once

#include <wx/string.h>
#include <wx/textfile.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// How the lines of a file are split: identifier lines ("name = item, item, ...", every file
// the program reads) or tab-separated fields.
enum krConfigFileType
{
    krConfigFileIdentifiers = 0,
    krConfigFileTabs = 1,
};

// Tag of the constructor that reads text held in memory.
struct krConfigFileText
{
};

// Reads a text file one line at a time and splits each line into an identifier and up to 32
// typed items. Lines without an identifier are skipped; "#include" lines open the named file
// and read it in place. After ProcessNextLine returned true every accessor describes the line
// just read, in whichever included file it lies.
//
// Item types: 0 empty (a comma with nothing before it) or no item; 1 a number (integer value
// the digits before any point, float value the whole number, text as written); 3 a text (a
// quoted string without its quotes, or a bare word running to the next comma).
//
// Texts point into the line buffer and stay valid until the next ProcessNextLine call.
class krConfigFile : public wxTextFile
{
public:
    static constexpr int MaxItems = 32;
    // Files open at once in one chain of includes, the first file counted.
    static constexpr int MaxIncludeDepth = 16;

    // Opens the file (encoding detected: UTF-8, UTF-16 with a byte-order mark, else Latin-1).
    // A file that cannot be opened still makes an object; IsOpened() is then false and
    // ProcessNextLine returns false at once.
    explicit krConfigFile(const wxString& path, krConfigFileType type = krConfigFileIdentifiers);
    // Reads library text held in memory, split as identifier lines; sourceName stands for the
    // path in messages. "#include" lines are skipped, never obeyed.
    krConfigFile(krConfigFileText, const wxString& sourceName, const wxString& text);
    ~krConfigFile() override;

    krConfigFile(const krConfigFile&) = delete;
    krConfigFile& operator=(const krConfigFile&) = delete;

    // Advances to the next line with an identifier (tab files: to the next line). False at the
    // end of the file, after a fatal syntax error, or when the file is not open.
    bool ProcessNextLine();

    // The identifier, null when none (always for tab files).
    const wchar_t* GetIdent() const;
    int GetItemCount() const;
    // Each gives 0 (GetString the empty text) for an index not below the item count or
    // negative. GetString is null for an empty item.
    int GetType(int i) const;
    int GetValue(int i) const;
    float GetFloat(int i) const;
    const wchar_t* GetString(int i) const;
    // Position of item i's text (i = -1: the identifier's) in list, an array of words ended by
    // a null entry, compared exactly; -1 when no word is equal; -2 when there is no item i or
    // it has no text.
    int GetStringIndex(const wchar_t* const* list, int i) const;
    // The last comment met while reading the current line, null when none.
    const wchar_t* GetLastComment() const;
    // The current line whole, as read, neither cut nor split.
    const wxString& GetWholeLine() const;
    // The 1-based number, in its own file, of the current line.
    int GetLineNumber() const;
    // The path the object was created with (the source name for text in memory).
    const wxString& GetPath() const { return m_path; }

    // Tells the user of an error at this file's current line and the given column.
    void ErrorMsg(int column, const wxString& message);

    // Shows the error box (text, caption). Tests put their own in place; an empty function
    // restores the message box. Returns the function that was in place before.
    using MessageFunction = std::function<void(const wxString& text, const wxString& caption)>;
    static MessageFunction SetMessageFunction(MessageFunction function);

private:
    struct Item
    {
        int type = 0;
        int value = 0;
        float floatValue = 0;
        const wchar_t* text = nullptr;
    };

    // An included file: its parent is the including file, whose chain it is checked against.
    krConfigFile(const wxString& path, const krConfigFile* parent);

    const krConfigFile& Innermost() const;
    const Item* FindItem(int i) const;
    bool AllLinesTaken() const;
    void TakeNextLine();
    void SplitIdentifierLine();
    void SplitTabLine();
    Item& NewItem(int type, wchar_t* text);
    void Fatal(int column, const wxString& message);
    void OpenInclude();
    bool IsInsideRootFolder(const wxString& resolved) const;
    bool IsOpenInChain(const wxString& resolved) const;

    // wxTextBuffer reads text in memory through these instead of a file.
    bool OnExists() const override;
    bool OnOpen(const wxString& name, wxTextBufferOpenMode mode) override;
    bool OnClose() override;
    bool OnRead(const wxMBConv& conv) override;

    std::unique_ptr<krConfigFile> m_included;
    const krConfigFile* m_parent = nullptr;
    wxString m_path;
    wxString m_folder;
    // The real path of the file, by which an include chain finds a file it already reads.
    wxString m_canonicalPath;
    // The folder of the first file of the chain; every include must lie inside it.
    wxString m_rootFolder;
    int m_depth = 1;
    krConfigFileType m_fileType = krConfigFileIdentifiers;
    bool m_inMemory = false;
    wxString m_memoryText;
    bool m_fatal = false;
    std::vector<wxString> m_lines;

    // Lines taken so far, skipped ones and the empty line past the end included.
    int m_lineNumber = 0;
    std::wstring m_lastComment;
    // The current line, split in place: identifier and item texts point into it. It holds the
    // whole line, so that a long name reads back as it was written.
    std::wstring m_line;
    const wchar_t* m_ident = nullptr;
    wxString m_wholeLine;
    int m_itemCount = 0;
    Item m_items[MaxItems];
};
