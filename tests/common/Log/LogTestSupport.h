#pragma once

#include "TestSupport.h"

#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/listctrl.h>
#include <wx/propgrid/property.h>
#include <wx/sound.h>

#include <cstdint>
#include <string>
#include <vector>

namespace krLogTest
{
// A show object with the Generic rows the log reads: "GenericName", "GenericDescription"
// and "GenericItem Type".
class Sender : public gxObjectWithProperties
{
public:
    Sender(const wxString& name, const wxString& description, const wxString& itemType)
        : m_category(this, "Generic"),
          m_name(this, "Name", wxPG_LABEL, 0, name),
          m_description(this, "Description", wxPG_LABEL, 0, description),
          m_itemType(this, "Item Type", wxPG_LABEL, 0, itemType)
    {
        AddProperty(&m_category);
        AddProperty(&m_name);
        AddProperty(&m_description);
        AddProperty(&m_itemType);
    }

private:
    gxCategoryProperty m_category;
    gxStringProperty m_name;
    gxStringProperty m_description;
    gxStringProperty m_itemType;
};

// Stands in for the machine's sound system: records what is played and says whether a
// sound is playing as the test sets it.
class FakeSoundBackend : public wxSoundBackend
{
public:
    bool playing = false;
    int plays = 0;

    wxString GetName() const override { return "test"; }
    int GetPriority() const override { return 0; }
    bool IsAvailable() const override { return true; }
    bool HasNativeAsyncPlayback() const override { return true; }
    bool Play(wxSoundData*, unsigned, volatile wxSoundPlaybackStatus*) override
    {
        ++plays;
        return true;
    }
    void Stop() override {}
    bool IsPlaying() const override { return playing; }
};

// Puts a backend in place of wxSound's own for the object's life.
class SoundBackendSwap : private wxSound
{
public:
    explicit SoundBackendSwap(wxSoundBackend* backend) : m_previous(ms_backend)
    {
        ms_backend = backend;
    }
    ~SoundBackendSwap() override { ms_backend = m_previous; }
    SoundBackendSwap(const SoundBackendSwap&) = delete;
    SoundBackendSwap& operator=(const SoundBackendSwap&) = delete;

private:
    wxSoundBackend* m_previous;
};

struct ColumnSpec
{
    const char* title;
    int width;
};

// The list's columns are these, in order, all left-aligned.
inline void ExpectLeftAlignedColumns(const wxListCtrl& list, const std::vector<ColumnSpec>& columns)
{
    ASSERT_EQ(list.GetColumnCount(), static_cast<int>(columns.size()));
    for (size_t c = 0; c < columns.size(); ++c)
    {
        SCOPED_TRACE(columns[c].title);
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH | wxLIST_MASK_FORMAT);
        ASSERT_TRUE(list.GetColumn(static_cast<int>(c), column));
        EXPECT_EQ(column.GetText(), columns[c].title);
        EXPECT_EQ(column.GetWidth(), columns[c].width);
        EXPECT_EQ(column.GetAlign(), wxLIST_FORMAT_LEFT);
    }
}

inline void PutU16LE(std::vector<uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

inline void PutU32LE(std::vector<uint8_t>& out, uint32_t value)
{
    PutU16LE(out, value & 0xFFFF);
    PutU16LE(out, value >> 16);
}

inline void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// A valid WAV file: 16-bit mono PCM at 8000 Hz, a tenth of a second of silence.
inline std::vector<uint8_t> SilentWav()
{
    const uint32_t dataBytes = 1600;
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutU32LE(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32LE(out, 16);
    PutU16LE(out, 1);     // PCM
    PutU16LE(out, 1);     // channels
    PutU32LE(out, 8000);  // samples per second
    PutU32LE(out, 16000); // bytes per second
    PutU16LE(out, 2);     // block alignment
    PutU16LE(out, 16);    // bits per sample
    PutTag(out, "data");
    PutU32LE(out, dataBytes);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

inline void WriteBytes(const wxString& path, const std::vector<uint8_t>& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

using krTest::ReadBytes;
using krTest::WriteBytes;
} // namespace krLogTest
