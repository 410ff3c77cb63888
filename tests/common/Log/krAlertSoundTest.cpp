/*
 * Checks that an alert sound loads from a readable WAV file alone, and that it plays when it is
 * loaded and the backend is idle. Both tests write their sound files into a temporary folder, and
 * the second swaps in a fake backend that counts plays.
 */
#include "LogTestSupport.h"
#include "TestSupport.h"

#include "Log/krAlertSound.h"

#include <gtest/gtest.h>

#include <wx/log.h>

using namespace krLogTest;

namespace
{
TEST(krAlertSoundTest, LoadsOnlyAReadableWavAndSaysSoOnlyForAFileThatFails)
{
    krTest::TempDir dir;
    WriteBytes(dir.File("good.wav"), SilentWav());
    WriteBytes(dir.File("text.wav"), "this is no sound");
    WriteBytes(dir.File("empty.wav"), "");
    const struct
    {
        const char* file;
        bool loaded;
        const char* output;
    } cases[] = {{"good.wav", true, ""},
                 {"text.wav", false, "Sound not loaded..\n"},
                 {"empty.wav", false, "Sound not loaded..\n"},
                 {"missing.wav", false, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        // Has to exist before the sound, because loading, and with it the printing, happens in the
        // constructor. One capture per case keeps the outputs apart.
        krTest::StdoutCapture capture;
        krAlertSound sound(dir.File(c.file));
        EXPECT_EQ(sound.IsLoaded(), c.loaded);
        EXPECT_EQ(capture.Text(), c.output);
    }
    // Messages logged through wx would only show as a box when the log is flushed.
    wxLog::FlushActive();
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty()) << "a bad sound file is never a dialog";
}

TEST(krAlertSoundTest, PlaysOnlyWhenLoadedAndNothingElsePlays)
{
    krTest::TempDir dir;
    WriteBytes(dir.File("good.wav"), SilentWav());
    FakeSoundBackend backend;
    SoundBackendSwap swap(&backend);

    krAlertSound loaded(dir.File("good.wav"));
    EXPECT_TRUE(loaded.Play());
    EXPECT_EQ(backend.plays, 1);

    backend.playing = true;
    EXPECT_FALSE(loaded.Play()) << "alerts never pile up";
    EXPECT_EQ(backend.plays, 1);

    // With the backend idle again, the refusal below can come only from the missing file.
    backend.playing = false;
    krAlertSound missing(dir.File("missing.wav"));
    EXPECT_FALSE(missing.Play());
    EXPECT_EQ(backend.plays, 1);
}
} // namespace
