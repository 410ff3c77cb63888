/*
 * Builds one fixture definition from library text and answers questions about its channels, patch
 * parts, macros, colours and matrix. The reading constructor passes each line to ReadLine, which
 * opens a parameter or macro or adds a detail to the one opened last, so the order of the lines
 * carries meaning. Parameters and macros are owned by the definition, while the matrix cells and
 * the current pointers only refer to them. Colour flags and channel indexes are derived from the
 * finished list by SetAvailableColorSpaces, so a definition filled by hand needs that call once
 * its parameters are in. CopyFrom translates the cell pointers so that a copy refers to nothing in
 * its source.
 */
#include "gxLibFixture.h"

#include "gxLibraryKeywords.h"
#include "gxLibrarySource.h"

#include "ConfigFile/krConfigFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <unordered_map>

// The run-time class information creates objects through the default constructor, which therefore
// has to stay available.
wxIMPLEMENT_DYNAMIC_CLASS(gxLibFixture, gxObject);

namespace
{
bool IsOneOf(const wxString& word, std::initializer_list<const wchar_t*> words)
{
    return std::any_of(words.begin(), words.end(), [&](const wchar_t* w) { return word == w; });
}

// The start corner a word names for a grid of that size, or -1 when it names none.
int CornerOfWord(const wxString& word, int columns, int rows)
{
    // With a single column the two ends are upper and lower, so "l" means lower here but left in
    // the single-row case below. The ends are given as the opposite corners 0 and 3, whichever
    // side the word adds. A grid of one cell is handled here too.
    if (columns == 1)
    {
        if (IsOneOf(word, {L"u", L"ul", L"ur"}))
            return 0;
        if (IsOneOf(word, {L"l", L"ll", L"lr"}))
            return 3;
        return -1;
    }
    if (rows == 1 && columns > 1)
    {
        if (IsOneOf(word, {L"l", L"ul", L"ll"}))
            return 0;
        if (IsOneOf(word, {L"r", L"ur", L"lr"}))
            return 3;
        return -1;
    }
    // The position in this array is the corner number itself, so the order must match the
    // numbering documented at GetStartCorner.
    const wchar_t* const corners[] = {L"ul", L"ur", L"ll", L"lr"};
    for (int corner = 0; corner < 4; ++corner)
    {
        if (word == corners[corner])
            return corner;
    }
    return -1;
}

// Tells the cell kind from the names of one cell. Number, order and spelling must all agree: Red,
// Green, Blue is RgbCells, but Green, Red, Blue or an added Amber gives OtherCells.
int CellKindOf(const wxArrayString& names)
{
    const auto is = [&](std::initializer_list<const wchar_t*> pattern) {
        // The comparison below walks names by the length of the pattern, so unequal sizes must be
        // turned away first.
        if (names.size() != pattern.size())
            return false;
        return std::equal(pattern.begin(), pattern.end(), names.begin(),
                          [](const wchar_t* a, const wxString& b) { return b == a; });
    };
    if (is({L"Intensity"}))
        return gxLibFixture::IntensityCells;
    if (is({L"Red", L"Green", L"Blue"}))
        return gxLibFixture::RgbCells;
    if (is({L"Red", L"Green", L"Blue", L"White"}))
        return gxLibFixture::RgbwCells;
    return gxLibFixture::OtherCells;
}

// Where in a grid of that many cells the middle of a cell lies, as a fraction; 0 without
// cells.
float CellCentre(int cell, int cells)
{
    // Without this the width would be infinite and the position no usable number. For two cells
    // the width is 0.5, so cell 0 lies at 0.25 and cell 1 at 0.75.
    if (cells == 0)
        return 0;
    const float width = 1.0f / static_cast<float>(cells);
    return 0.5f * width + static_cast<float>(cell) * width;
}

// A case-sensitive test of the start only, with no word boundary: "Red 2" begins with "Red", and
// so does any longer word starting that way.
bool BeginsWith(const wxString& text, const wchar_t* prefix)
{
    return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

// The empty test comes first because Last() needs a character to return.
bool EndsInDigit(const wxString& text)
{
    return !text.empty() && text.Last() >= '0' && text.Last() <= '9';
}

// The name a parameter is looked up by in the panel groups: "Gobo 2" and "Gobo 12" are
// "Gobo"; a name that the stripping empties is taken whole.
wxString GroupName(const wxString& name)
{
    wxString lookup = name;
    while (EndsInDigit(lookup))
    {
        // Two characters go at a time, the digit and the blank or digit before it: "Gobo 12"
        // becomes "Gobo " and is then trimmed. The minimum covers a name of one character, such as
        // "7", which empties and is returned whole.
        lookup.RemoveLast(std::min<size_t>(2, lookup.length()));
        lookup.Trim(true).Trim(false);
        if (lookup.empty())
            return name;
    }
    return lookup;
}

// The match respects case, so the group lists must spell a name as the stripped parameter name
// does.
bool InGroup(const wxArrayString& group, const wxString& name)
{
    return group.Index(name, true) != wxNOT_FOUND;
}
} // namespace

gxLibFixture::gxLibFixture() = default;

// Starts with the library's default colour, which a colour line in the body may replace. The line
// that ends the definition has already been taken from the file when the loop stops. The two
// closing steps run last because they need the complete lists of parameters and macros.
gxLibFixture::gxLibFixture(krConfigFile* file, const wxString& manufacturer, const wxString& type,
                           const wxString& mode)
    : m_manufacturer(manufacturer),
      m_type(type),
      m_mode(mode),
      m_color(gxLibrarySource::Current().defaultFixtureColor)
{
    while (file->ProcessNextLine())
    {
        if (!ReadLine(file))
            break;
    }
    SetAvailableColorSpaces();
    GeneralizeMacroNames();
}

gxLibFixture::~gxLibFixture() = default;

// Sets the four identifying strings and nothing else; parameters, macros and derived flags stay as
// they are.
void gxLibFixture::SetIdentity(const wxString& manufacturer, const wxString& type,
                               const wxString& mode, const wxString& gdtfId)
{
    m_manufacturer = manufacturer;
    m_type = type;
    m_mode = mode;
    m_gdtfId = gdtfId;
}

// Handles one line by its keyword. Details go to the last parameter or macro opened, and the two
// are tracked apart, so a range line after a macro still reaches the last parameter. A detail
// before any parameter or macro has no target and changes nothing, yet its line is kept in the raw
// text.
bool gxLibFixture::ReadLine(krConfigFile* file)
{
    const int keyword = file->GetStringIndex(gxLibraryKeywords, -1);
    // Such a line ends the definition once it has a parameter (or was refused); before, it is
    // part of the body.
    if ((keyword == gxKeywordManufacturer || keyword == gxKeywordFixture) &&
        (m_currentParameter != nullptr || m_refused))
        return false;
    // The check precedes the creation of the parameter, so 4096 are accepted and the line of the
    // 4097th refuses the definition.
    if (keyword == gxKeywordParameter && GetParameterCount() == MaxParameterCount)
        Refuse(file);
    // The rest of a refused body is consumed here without being stored or added to the raw text,
    // so reading can go on at the next definition.
    if (m_refused)
        return true;
    switch (keyword)
    {
    case gxKeywordParameter:
        ReadParameter(file);
        break;
    case gxKeywordMacro:
        m_macros.push_back(std::make_unique<gxLibMacro>(file));
        m_currentMacro = m_macros.back().get();
        break;
    case gxKeywordHighlight:
        if (m_currentParameter != nullptr)
            m_currentParameter->highlight = file->GetValue(0);
        break;
    case gxKeywordDefault:
        if (m_currentParameter != nullptr)
            m_currentParameter->defaultValue = file->GetValue(0);
        break;
    case gxKeywordLimit:
        if (m_currentParameter != nullptr)
            m_currentParameter->limit = file->GetValue(0);
        break;
    case gxKeywordRange:
        if (m_currentParameter != nullptr)
            m_currentParameter->AddRange(file);
        break;
    case gxKeywordOption:
        if (m_currentParameter != nullptr)
            m_currentParameter->SetOption(file->GetString(0));
        break;
    case gxKeywordStep:
        if (m_currentMacro != nullptr)
            m_currentMacro->AddStep(file);
        break;
    case gxKeywordColor:
        // Masking keeps the low eight bits, so each part fits a colour channel: 300 becomes 44
        // rather than 255.
        m_color.Set(file->GetValue(0) & 255, file->GetValue(1) & 255, file->GetValue(2) & 255, 255);
        break;
    case gxKeywordMatrix:
        ReadMatrix(file);
        break;
    case gxKeywordMatrixPos:
        ReadMatrixPosition(file);
        break;
    default:
        break;
    }
    // Reached for unknown keywords as well, so the raw text keeps lines that had no effect on the
    // definition.
    m_rawText << file->GetWholeLine() << '\n';
    return true;
}

// Adds a parameter and numbers it from the one before. The index runs through the whole fixture,
// while the offset starts again at each patch part. With a break at the third of four parameters,
// the indexes are 0, 1, 2, 3, the parts 0, 0, 1, 1 and the offsets 0, 1, 0, 1.
void gxLibFixture::ReadParameter(krConfigFile* file)
{
    auto p = std::make_unique<gxLibParameter>(file, this);
    const gxLibParameter* previous = m_currentParameter;
    p->index = previous != nullptr ? previous->index + 1 : 0;
    const int runningPart = previous != nullptr ? previous->part : 0;
    const int runningOffset = previous != nullptr ? previous->offset + 1 : 0;
    p->part = p->breakPart ? runningPart + 1 : runningPart;
    p->offset = p->breakPart ? 0 : runningOffset;
    // The plain pointer must be taken before the move empties p. It stays valid when the vector
    // grows, because the vector moves the owning pointers and not the parameters.
    m_currentParameter = p.get();
    m_parameters.push_back(std::move(p));
}

// Reports the definition by name, then drops what was read so far. Clearing also resets
// m_currentParameter, which is why ReadLine tests m_refused as well when it looks for the end of
// the definition.
void gxLibFixture::Refuse(krConfigFile* file)
{
    file->ErrorMsg(1, wxString::Format(_("The fixture definition %s %s %s has more than %d "
                                         "parameters and is not read."),
                                       m_manufacturer, m_type, m_mode, MaxParameterCount));
    ClearContents();
    m_rawText.clear();
    m_refused = true;
}

// Takes the grid and starts placement anew at column 0, row 0. An unknown corner or direction word
// leaves the present setting, which is 0 unless an earlier matrix line changed it.
void gxLibFixture::ReadMatrix(krConfigFile* file)
{
    m_columns = file->GetValue(0);
    m_rows = file->GetValue(1);
    m_currentColumn = 0;
    m_currentRow = 0;
    m_cellCounter = 0;
    m_explicitPositions = false;
    // The product is formed in 64 bits and capped, since two large int values would overflow.
    // Numbers for explicitly placed parameters thus start after the grid's cells: a grid of 4 by 2
    // gives the first one 8.
    m_positionCounter =
        static_cast<int>(std::min<long long>(static_cast<long long>(m_columns) * m_rows, INT_MAX));
    const int corner = CornerOfWord(file->GetString(2), m_columns, m_rows);
    if (corner >= 0)
        m_startCorner = corner;
    const wxString direction = file->GetString(3);
    if (direction == L"h")
        m_direction = 0;
    else if (direction == L"v")
        m_direction = 1;
    // A fifth item, whatever it holds, keeps the cells from advancing by themselves.
    m_advance = file->GetItemCount() == 5 ? 0 : -1;
    m_matrix = true;
}

// Places the parameter opened last at the given coordinates, so the line must follow its parameter
// line. From here until another matrix line, Advance no longer moves the cell.
void gxLibFixture::ReadMatrixPosition(krConfigFile* file)
{
    m_explicitPositions = true;
    if (m_currentParameter != nullptr)
    {
        m_currentParameter->x = file->GetFloat(0);
        m_currentParameter->y = file->GetFloat(1);
        m_currentParameter->cellNumber = m_positionCounter;
        m_currentParameter->matrixCell = true;
    }
    // The number goes up even when there was no parameter to place. It stops at the largest int,
    // because stepping past that is undefined.
    if (m_positionCounter < INT_MAX)
        ++m_positionCounter;
}

// Sorts p into a cell by its name. Names are collected until the first of them returns, which
// opens the next cell; any other known name joins the cell open at that moment. With two columns
// and Red, Green, Blue twice, the second Red moves to column 1 and gets x 0.75, and the Green and
// Blue after it share that place. The cells keep plain pointers, so p must live as long as they
// do.
void gxLibFixture::PlaceInMatrix(gxLibParameter* p)
{
    const int found = m_firstCellNames.Index(p->name, true);
    if (found == wxNOT_FOUND)
    {
        // Once the first cell is complete, a name it does not hold is an ordinary parameter.
        if (m_currentColumn != 0 || m_currentRow != 0)
            return;
        // A counter of zero marks the start of the first cell. Its list has to exist before p is
        // pushed onto m_cells.back() below.
        if (m_cellCounter == 0)
            m_cells.emplace_back();
        m_firstCellNames.Add(p->name);
        Advance();
    }
    else if (found == 0)
    {
        // The first name has come round again, so the names collected so far describe a whole cell
        // and its kind can be judged. With one cell only, this is not reached and the initial kind
        // remains.
        m_cellKind = CellKindOf(m_firstCellNames);
        m_cells.emplace_back();
        Advance();
    }
    // The place is read after Advance, so the parameter that opens a cell already gets the new
    // cell's column and row.
    p->column = m_currentColumn;
    p->row = m_currentRow;
    p->cellNumber = m_cellCounter;
    p->matrixCell = true;
    p->x = CellCentre(p->column, m_columns);
    p->y = CellCentre(p->row, m_rows);
    m_cells.back().push_back(p);
}

void gxLibFixture::Advance()
{
    // Cells placed by "matrixpos" lines do not move; each parameter still joins its cell once.
    if (m_explicitPositions)
        return;
    // While the first cell is being collected, the caller has just added a name, so the counter is
    // one behind and catches up without moving the cell. Red, Green, Blue bring it to 3; the next
    // Red finds it equal to the number of names and goes on to the step below.
    if (m_cellCounter < static_cast<int>(m_firstCellNames.size()))
    {
        ++m_cellCounter;
        return;
    }
    if (m_advance != -1)
        return;
    // From the second cell on, the counter rises once per cell. Along rows with three columns, the
    // columns run 0, 1, 2 and then 0 again in the next row; the other direction swaps the two
    // roles.
    ++m_cellCounter;
    if (m_direction == 0)
    {
        if (++m_currentColumn == m_columns)
        {
            m_currentColumn = 0;
            ++m_currentRow;
        }
    }
    else if (++m_currentRow == m_rows)
    {
        m_currentRow = 0;
        ++m_currentColumn;
    }
}

// Cells go before the parameters they point to, and both current pointers are reset so that
// neither refers to a freed object. Names, grid settings and colour flags are left alone.
void gxLibFixture::ClearContents()
{
    m_cells.clear();
    m_macros.clear();
    m_parameters.clear();
    m_currentParameter = nullptr;
    m_currentMacro = nullptr;
}

void gxLibFixture::CopyFrom(const gxLibFixture& other)
{
    // Copying onto itself would clear the source before it is read.
    if (&other == this)
        return;
    ClearContents();
    m_manufacturer = other.m_manufacturer;
    m_type = other.m_type;
    m_mode = other.m_mode;
    m_color = other.m_color;
    m_gdtfId = other.m_gdtfId;
    m_rawText = other.m_rawText;
    m_refused = other.m_refused;

    // Maps each source parameter to its copy, so that the cell lists can be rebuilt with pointers
    // into this object.
    std::unordered_map<const gxLibParameter*, gxLibParameter*> copies;
    for (const auto& p : other.m_parameters)
    {
        auto copy = std::make_unique<gxLibParameter>();
        copy->CopyFrom(*p);
        // The copy must name this definition as its owner, not the one it was copied from.
        copy->owner = this;
        copies[p.get()] = copy.get();
        m_parameters.push_back(std::move(copy));
    }
    for (const auto& macro : other.m_macros)
    {
        auto copy = std::make_unique<gxLibMacro>();
        copy->CopyFrom(*macro);
        m_macros.push_back(std::move(copy));
    }
    for (const gxParameterList& cell : other.m_cells)
    {
        gxParameterList& own = m_cells.emplace_back();
        for (const gxLibParameter* p : cell)
        {
            // A cell entry that is not in the source's parameter list has no copy and is left out.
            // The current parameter and macro are not carried over either and stay null after
            // ClearContents.
            const auto copy = copies.find(p);
            if (copy != copies.end())
                own.push_back(copy->second);
        }
    }

    m_matrix = other.m_matrix;
    m_explicitPositions = other.m_explicitPositions;
    m_currentColumn = other.m_currentColumn;
    m_currentRow = other.m_currentRow;
    m_cellCounter = other.m_cellCounter;
    m_columns = other.m_columns;
    m_rows = other.m_rows;
    m_positionCounter = other.m_positionCounter;
    m_startCorner = other.m_startCorner;
    m_direction = other.m_direction;
    m_advance = other.m_advance;
    m_firstCellNames = other.m_firstCellNames;
    m_cellKind = other.m_cellKind;

    m_rgb = other.m_rgb;
    m_cmy = other.m_cmy;
    m_white = other.m_white;
    m_panTilt = other.m_panTilt;
    m_hasIntensity = other.m_hasIntensity;
    m_cmyHighlightFull = other.m_cmyHighlightFull;
    m_intensityIndex = other.m_intensityIndex;
    m_panIndex = other.m_panIndex;
    m_tiltIndex = other.m_tiltIndex;
    m_cyanIndex = other.m_cyanIndex;
    m_magentaIndex = other.m_magentaIndex;
    m_yellowIndex = other.m_yellowIndex;
    m_redIndex = other.m_redIndex;
    m_greenIndex = other.m_greenIndex;
    m_blueIndex = other.m_blueIndex;
    m_whiteIndex = other.m_whiteIndex;
}

// Counts by position in the list, not by the parameter's own index field.
gxLibParameter* gxLibFixture::GetParameter(int n) const
{
    if (n < 0 || n >= GetParameterCount())
        return nullptr;
    return m_parameters[n].get();
}

gxLibParameter* gxLibFixture::GetParameter(const wxString& name, bool includeMatrixCells) const
{
    for (const auto& p : m_parameters)
    {
        if (p->name == name && (includeMatrixCells || !p->matrixCell))
            return p.get();
    }
    return nullptr;
}

// Needed because a fine channel can bear the same name as its coarse one; the flag, not the name,
// tells them apart.
gxLibParameter* gxLibFixture::GetFineParameter(const wxString& name, bool includeMatrixCells) const
{
    for (const auto& p : m_parameters)
    {
        if (p->fine && p->name == name && (includeMatrixCells || !p->matrixCell))
            return p.get();
    }
    return nullptr;
}

// Works in three cases. An index equal to the count is appended; a smaller one replaces the
// parameter that carries it; a larger one first fills the gap. With 2 parameters and index 4,
// placeholders 2, 3 and 4 are added and the last is then replaced. Part and offset are taken as p
// brings them, and the colour flags are not renewed.
bool gxLibFixture::AddParameterAtCorrectPosition(std::unique_ptr<gxLibParameter> p)
{
    // Read now because p gives up its parameter when it is moved further down.
    const int k = p->index;
    std::printf("Adding: %s at %d\n", p->name.utf8_string().c_str(), k);
    if (k < 0 || k > MaxParameterIndex)
        return false;
    const int n = GetParameterCount();
    if (k == n)
    {
        m_parameters.push_back(std::move(p));
        return true;
    }
    for (int i = n; i <= k; ++i)
    {
        auto placeholder = std::make_unique<gxLibParameter>();
        placeholder->index = i;
        m_parameters.push_back(std::move(placeholder));
    }
    // The search goes by index field, since a list position need not agree with it. The parameter
    // found is freed by the erase, so pointers to it must not be used afterwards.
    const auto replaced = std::find_if(m_parameters.begin(), m_parameters.end(),
                                       [k](const auto& q) { return q->index == k; });
    if (replaced == m_parameters.end())
        return false;
    m_parameters.erase(replaced);
    // After the erase the list is one shorter, and the minimum keeps the insertion point within
    // it.
    const size_t position = std::min<size_t>(static_cast<size_t>(k), m_parameters.size());
    m_parameters.insert(m_parameters.begin() + static_cast<std::ptrdiff_t>(position), std::move(p));
    return true;
}

wxArrayString gxLibFixture::GetParametersForPatchPart(int part) const
{
    wxArrayString names;
    for (const auto& p : m_parameters)
    {
        if (p->part == part)
            names.Add(p->name);
    }
    return names;
}

// Same selection and order as GetParametersForPatchPart, but a fine channel gets " Fine" added, so
// that it can be told from a coarse one of the same name.
wxArrayString gxLibFixture::GetParametersInclFineAdditionForPatchPart(int part) const
{
    wxArrayString names;
    for (const auto& p : m_parameters)
    {
        if (p->part == part)
            names.Add(p->fine ? p->name + " Fine" : p->name);
    }
    return names;
}

// Part numbers start at 0, so the count is the highest number plus one. A definition without
// parameters still counts as one part.
int gxLibFixture::GetPatchPartCount() const
{
    int highest = 0;
    for (const auto& p : m_parameters)
        highest = std::max(highest, p->part);
    return highest + 1;
}

// The size comes from the highest offset, not from counting parameters: offsets up to 4 give 5
// channels. A part within range that has no parameters gives 1.
int gxLibFixture::GetPatchPartAlign(int part) const
{
    if (part >= GetPatchPartCount())
        return -1;
    int highestOffset = 0;
    for (const auto& p : m_parameters)
    {
        if (p->part == part)
            highestOffset = std::max(highestOffset, p->offset + 1);
    }
    return std::max(highestOffset, 1);
}

wxArrayInt gxLibFixture::GetPatchPartAligns() const
{
    wxArrayInt aligns;
    for (int part = 0; part < GetPatchPartCount(); ++part)
        aligns.Add(GetPatchPartAlign(part));
    return aligns;
}

// Each part is named after its first parameter. A part without parameters adds no entry, so the
// list can be shorter than GetPatchPartCount, and a definition without parameters gives an empty
// list.
wxArrayString gxLibFixture::GetPatchPartNames() const
{
    wxArrayString names;
    if (m_parameters.empty())
        return names;
    for (int part = 0; part < GetPatchPartCount(); ++part)
    {
        const auto first = std::find_if(m_parameters.begin(), m_parameters.end(),
                                        [part](const auto& p) { return p->part == part; });
        if (first != m_parameters.end())
            names.Add((*first)->name);
    }
    return names;
}

gxLibMacro* gxLibFixture::GetMacroAt(int n) const
{
    if (n < 0 || n >= GetMacroCount())
        return nullptr;
    return m_macros[n].get();
}

// The macro must not be null, as the lookups by name use each entry unchecked. Its name is taken
// as it stands until GeneralizeMacroNames is called.
void gxLibFixture::AddMacro(std::unique_ptr<gxLibMacro> macro)
{
    m_macros.push_back(std::move(macro));
}

wxArrayString gxLibFixture::GetMacros() const
{
    wxArrayString names;
    for (const auto& macro : m_macros)
        names.Add(macro->name);
    return names;
}

gxLibMacro* gxLibFixture::GetMacro(const wxString& name) const
{
    for (const auto& macro : m_macros)
    {
        if (macro->name == name)
            return macro.get();
    }
    return nullptr;
}

// The group is looked up by the stripped name, but the full one is returned: "Gobo 2" is found as
// "Gobo" and listed as "Gobo 2". An unknown page gives an empty list.
wxArrayString gxLibFixture::GetParametersForPanel(int page) const
{
    wxArrayString names;
    if (page < 0 || page > 3)
        return names;
    const gxLibrarySource& source = gxLibrarySource::Current();
    const wxArrayString* groups[] = {&source.basicGroup, &source.colorGroup, &source.beamGroup};
    for (const auto& p : m_parameters)
    {
        if (p->fine)
            continue;
        const wxString lookup = GroupName(p->name);
        // Only pages 0 to 2 may index the array of groups. Page 3 collects the names that none of
        // the three groups holds.
        const bool shown =
            page < 3 ? InGroup(*groups[page], lookup)
                     : std::none_of(std::begin(groups), std::end(groups),
                                    [&](const wxArrayString* g) { return InGroup(*g, lookup); });
        if (shown)
            names.Add(p->name);
    }
    return names;
}

wxArrayString gxLibFixture::GetMatrixParameterNames() const
{
    return m_matrix ? m_firstCellNames : wxArrayString();
}

// Combines the flags as bits, so red, green, blue and white together give 5. The result is 0 until
// SetAvailableColorSpaces has run or the flags were copied.
int gxLibFixture::GetAvailableColorSpaces() const
{
    return (m_rgb ? ColorSpaceRgb : 0) | (m_cmy ? ColorSpaceCmy : 0) |
           (m_white ? ColorSpaceWhite : 0);
}

void gxLibFixture::GetPanTiltIndex(int& pan, int& tilt) const
{
    pan = m_panIndex;
    tilt = m_tiltIndex;
}

void gxLibFixture::GetCMYIndex(int& c, int& m, int& y) const
{
    c = m_cyanIndex;
    m = m_magentaIndex;
    y = m_yellowIndex;
}

void gxLibFixture::GetRGBIndex(int& r, int& g, int& b) const
{
    r = m_redIndex;
    g = m_greenIndex;
    b = m_blueIndex;
}

// Derives the flags and channel indexes in one pass over the parameters. Each Found entry refers
// to a member, so a match writes the index straight into the object. Fine channels are skipped, so
// the indexes name coarse channels.
void gxLibFixture::SetAvailableColorSpaces()
{
    // Just the flags are reset. An index whose name is not found keeps its former value, so the
    // flags are what tells whether a colour space or pan and tilt is complete.
    m_rgb = m_cmy = m_white = m_panTilt = m_hasIntensity = m_cmyHighlightFull = false;
    struct Found
    {
        const wchar_t* name;
        int& index;
        bool found = false;
        bool full = false;
    };
    // The first parameter whose name begins with the word takes the index.
    Found additive[] = {{L"Red", m_redIndex},
                        {L"Green", m_greenIndex},
                        {L"Blue", m_blueIndex},
                        {L"White", m_whiteIndex}};
    // The last parameter of exactly that name takes the index.
    Found subtractive[] = {
        {L"Cyan", m_cyanIndex}, {L"Magenta", m_magentaIndex}, {L"Yellow", m_yellowIndex}};
    Found pan{L"Pan", m_panIndex};
    Found tilt{L"Tilt", m_tiltIndex};

    for (const auto& p : m_parameters)
    {
        if (p->fine)
            continue;
        // A colour already found no longer matches. Of "Red 1" and "Red 2" the first takes the
        // index, and the second falls through to the exact-name tests below.
        const auto first =
            std::find_if(std::begin(additive), std::end(additive),
                         [&](const Found& f) { return !f.found && BeginsWith(p->name, f.name); });
        if (first != std::end(additive))
        {
            first->index = p->index;
            first->found = true;
            continue;
        }
        for (Found& f : subtractive)
        {
            if (p->name == f.name)
            {
                f.index = p->index;
                f.found = true;
                if (p->highlight == 255)
                    f.full = true;
            }
        }
        // An intensity inside a matrix cell is passed over, as it belongs to that cell. If several
        // others match, the last one takes the index.
        if ((p->name == L"Intensity" || p->name == L"Dimmer") && !p->matrixCell)
        {
            m_hasIntensity = true;
            m_intensityIndex = p->index;
        }
        for (Found* f : {&pan, &tilt})
        {
            if (p->name == f->name)
            {
                f->index = p->index;
                f->found = true;
            }
        }
    }
    const auto all = [](const Found* begin, const Found* end, bool Found::*flag) {
        return std::all_of(begin, end, [flag](const Found& f) { return f.*flag; });
    };
    // Only the first three entries decide on RGB; white is judged by itself. A set with one colour
    // missing leaves its flag false, although the indexes of the colours found are already stored.
    m_rgb = all(additive, additive + 3, &Found::found);
    m_white = additive[3].found;
    m_cmy = all(std::begin(subtractive), std::end(subtractive), &Found::found);
    m_cmyHighlightFull = all(std::begin(subtractive), std::end(subtractive), &Found::full);
    m_panTilt = pan.found && tilt.found;
}

// Brings common spellings to one name, so that GetMacro finds them by exact comparison: "LAMP
// STRIKE" becomes "Lamp On". Whole names are compared without regard to case, so "Reset Pan" stays
// as it is. If "Reset" and "Reset All" both occur, they end up with the same name and GetMacro
// returns the earlier one. The raw text keeps the names as read.
void gxLibFixture::GeneralizeMacroNames()
{
    for (const auto& macro : m_macros)
    {
        const wxString lower = macro->name.Lower();
        if (IsOneOf(lower,
                    {L"reset", L"reset all", L"recalibrate", L"recalibrate all", L"reset total"}))
            macro->name = "Reset";
        else if (IsOneOf(lower, {L"lamp on", L"lamp strike", L"lamp start"}))
            macro->name = "Lamp On";
        else if (IsOneOf(lower, {L"lamp off", L"lamp douse"}))
            macro->name = "Lamp Off";
    }
}
