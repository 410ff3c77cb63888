#pragma once

#include "gxLibMacro.h"
#include "gxLibParameter.h"

#include <wx/colour.h>
#include <wx/dynarray.h>

// The cells of a matrix fixture, each a list of the fixture's own parameters.
using gxParameterListList = std::vector<gxParameterList>;

// One definition of the fixture library: a manufacturer, type and mode with its parameters (in
// channel order, parameter n of index n), their ranges, its macros and, for a fixture made of
// like cells, its matrix. Built once from library text, or empty and then filled; afterwards
// only read. Patched fixtures point into it, so it outlives them.
class gxLibFixture : public gxObject
{
    wxDECLARE_DYNAMIC_CLASS(gxLibFixture);

public:
    // Parameter indexes above this are refused: no fixture has four thousand channels.
    static constexpr int MaxParameterIndex = 4095;
    // The most parameters a definition holds; library text with more is refused.
    static constexpr int MaxParameterCount = MaxParameterIndex + 1;

    // Cell kinds of a matrix.
    enum CellKind
    {
        OtherCells = -1,
        IntensityCells = 0,
        RgbCells = 1,
        RgbwCells = 2,
    };
    // Colour spaces of GetAvailableColorSpaces.
    enum ColorSpace
    {
        ColorSpaceRgb = 1,
        ColorSpaceCmy = 2,
        ColorSpaceWhite = 4,
    };

    gxLibFixture();
    // Reads the definition's body from the file, positioned right after its fixture line (or
    // at the start of a raw text), up to the next manufacturer or fixture line that follows a
    // parameter line, or the end of the file. A body of more than MaxParameterCount parameters
    // is refused: the file's error message names it, the rest of the body is passed over and
    // the object stays empty and refused.
    gxLibFixture(krConfigFile* file, const wxString& manufacturer, const wxString& type,
                 const wxString& mode);
    ~gxLibFixture() override;

    gxLibFixture(const gxLibFixture&) = delete;
    gxLibFixture& operator=(const gxLibFixture&) = delete;

    // Replaces everything by deep copies of the other's; the copied cell lists point to this
    // object's own parameters.
    void CopyFrom(const gxLibFixture& other);

    // Names an empty definition built elsewhere, such as from a GDTF file.
    void SetIdentity(const wxString& manufacturer, const wxString& type, const wxString& mode,
                     const wxString& gdtfId);

    const wxString& GetManufacturer() const { return m_manufacturer; }
    const wxString& GetType() const { return m_type; }
    const wxString& GetMode() const { return m_mode; }
    const wxColour& GetColor() const { return m_color; }
    const wxString& GetGdtfId() const { return m_gdtfId; }
    // The body as read, each line whole and followed by a line feed.
    const wxString& GetRawText() const { return m_rawText; }
    // Whether the text read held more parameters than a definition may; such an object is no
    // definition and is never handed out.
    bool IsRefused() const { return m_refused; }

    int GetParameterCount() const { return static_cast<int>(m_parameters.size()); }
    // Parameter n, or null.
    gxLibParameter* GetParameter(int n) const;
    // The first parameter of exactly that name (fine or not), matrix cells skipped unless asked.
    gxLibParameter* GetParameter(const wxString& name, bool includeMatrixCells) const;
    // The first fine parameter of exactly that name.
    gxLibParameter* GetFineParameter(const wxString& name, bool includeMatrixCells) const;
    // Takes p and puts it at the list position of its index, replacing the parameter there and
    // padding with placeholders up to it. False, p freed, when its index is negative, above
    // MaxParameterIndex or found nowhere.
    bool AddParameterAtCorrectPosition(std::unique_ptr<gxLibParameter> p);

    wxArrayString GetParametersForPatchPart(int part) const;
    wxArrayString GetParametersInclFineAdditionForPatchPart(int part) const;
    int GetPatchPartCount() const;
    // Channels of the part; -1 beyond the highest part.
    int GetPatchPartAlign(int part) const;
    wxArrayInt GetPatchPartAligns() const;
    wxArrayString GetPatchPartNames() const;

    int GetMacroCount() const { return static_cast<int>(m_macros.size()); }
    gxLibMacro* GetMacroAt(int n) const;
    void AddMacro(std::unique_ptr<gxLibMacro> macro);
    wxArrayString GetMacros() const;
    gxLibMacro* GetMacro(const wxString& name) const;

    // Non-fine parameters of a control-panel page: 0 basic, 1 colour, 2 beam, 3 in no group.
    wxArrayString GetParametersForPanel(int page) const;

    int GetAvailableColorSpaces() const;
    bool HasIntensity() const { return m_hasIntensity; }
    bool HasPanTilt() const { return m_panTilt; }
    bool IsCmyHighlightFull() const { return m_cmyHighlightFull; }
    void GetIntensityIndex(int& i) const { i = m_intensityIndex; }
    void GetPanTiltIndex(int& pan, int& tilt) const;
    void GetCMYIndex(int& c, int& m, int& y) const;
    void GetRGBIndex(int& r, int& g, int& b) const;
    int GetWhiteIndex() const { return m_whiteIndex; }
    void SetAvailableColorSpaces();
    void GeneralizeMacroNames();

    // The matrix as read: its grid, how cells were placed, and the cells.
    bool HasMatrix() const { return m_matrix; }
    bool HasExplicitPositions() const { return m_explicitPositions; }
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    // 0 upper left, 1 upper right, 2 lower left, 3 lower right.
    int GetStartCorner() const { return m_startCorner; }
    // 0 along rows, 1 along columns.
    int GetDirection() const { return m_direction; }
    int GetCellKind() const { return m_cellKind; }
    const gxParameterListList& GetCells() const { return m_cells; }
    // The names every cell repeats; empty for a fixture without a matrix.
    wxArrayString GetMatrixParameterNames() const;

private:
    friend class gxLibParameter;

    // Takes the current line into the definition; false when it ends the definition instead.
    bool ReadLine(krConfigFile* file);
    void ReadParameter(krConfigFile* file);
    void Refuse(krConfigFile* file);
    void ReadMatrix(krConfigFile* file);
    void ReadMatrixPosition(krConfigFile* file);
    // The matrix rule for a parameter being built: its cell, unless it is an ordinary parameter
    // after the first cell.
    void PlaceInMatrix(gxLibParameter* p);
    void Advance();
    void ClearContents();

    wxString m_manufacturer;
    wxString m_type;
    wxString m_mode;
    wxColour m_color{150, 150, 150, 255};
    wxString m_gdtfId;
    wxString m_rawText;
    bool m_refused = false;
    std::vector<std::unique_ptr<gxLibParameter>> m_parameters;
    std::vector<std::unique_ptr<gxLibMacro>> m_macros;
    gxLibParameter* m_currentParameter = nullptr;
    gxLibMacro* m_currentMacro = nullptr;

    bool m_matrix = false;
    bool m_explicitPositions = false;
    int m_currentColumn = 0;
    int m_currentRow = 0;
    int m_cellCounter = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_positionCounter = 0;
    int m_startCorner = 0;
    int m_direction = 0;
    int m_advance = 0;
    wxArrayString m_firstCellNames;
    gxParameterListList m_cells;
    int m_cellKind = IntensityCells;

    bool m_rgb = false;
    bool m_cmy = false;
    bool m_white = false;
    bool m_panTilt = false;
    bool m_hasIntensity = false;
    bool m_cmyHighlightFull = false;
    int m_intensityIndex = -1;
    int m_panIndex = -1;
    int m_tiltIndex = -1;
    int m_cyanIndex = -1;
    int m_magentaIndex = -1;
    int m_yellowIndex = -1;
    int m_redIndex = -1;
    int m_greenIndex = -1;
    int m_blueIndex = -1;
    int m_whiteIndex = -1;
};
