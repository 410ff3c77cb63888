// The web page tab: what it loads for a typed, restored or failed URL, judged through the loads
// it asks of its browser view; one test shows a real page from a loopback server.
#include "LogRecorder.h"
#include "PythonHttpServer.h"
#include "TestSupport.h"

#include "TabPanel/krTabInfo.h"
#include "Webview/krWebBrowser.h"
#include "Webview/krWebview.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

using namespace krTest;

namespace
{
// A web tab that records what it would load in place of loading it.
class RecordingWebview : public krWebview
{
public:
    RecordingWebview(wxWindow* parent, const wxString& url, Opening opening = Opening::Now)
        : krWebview(parent, -1, url, "Web", opening)
    {
    }

    std::vector<wxString> loads;

protected:
    void Navigate(const wxString& url) override { loads.push_back(url); }
};

class krWebviewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "web", wxPoint(0, 0), wxSize(600, 400));
    }

    void TearDown() override
    {
        m_frame->Destroy();
        PumpEvents();
        krWebview::ForgetAllowedHosts();
        ModalAnswers::Clear();
    }

    RecordingWebview* Tab(const wxString& url = "http://127.0.0.1:9/")
    {
        auto* tab = new RecordingWebview(m_frame, url);
        m_frame->Show();
        return tab;
    }

    static wxTextCtrl* Field(krWebview* tab)
    {
        return dynamic_cast<wxTextCtrl*>(tab->FindWindow(krWebview::ID_URL));
    }

    static void Type(krWebview* tab, const wxString& text) { Field(tab)->ChangeValue(text); }

    static void PressEnter(krWebview* tab)
    {
        wxCommandEvent event(wxEVT_TEXT_ENTER, krWebview::ID_URL);
        event.SetEventObject(Field(tab));
        event.SetString(Field(tab)->GetValue());
        Field(tab)->GetEventHandler()->ProcessEvent(event);
    }

    static void PressLoad(krWebview* tab)
    {
        wxWindow* button = tab->FindWindow(krWebview::ID_LOAD);
        wxCommandEvent event(wxEVT_BUTTON, krWebview::ID_LOAD);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    // What the browser view reports to the tab.
    enum Reported
    {
        kLoaded,
        kError
    };
    static void Report(krWebview* tab, Reported report, const wxString& url)
    {
        if (report == kLoaded)
            tab->OnPageLoaded(url);
        else
            tab->OnPageError(url);
    }

    wxFrame* m_frame = nullptr;
};

struct SchemeCase
{
    const char* typed;
    const char* loaded;
};

TEST(krWebviewScheme, AddsHttpToWhatDoesNotStartWithHttp)
{
    const SchemeCase cases[] = {
        {"127.0.0.1", "http://127.0.0.1"},
        {"127.0.0.1:8080/setup", "http://127.0.0.1:8080/setup"},
        {"http://127.0.0.1/", "http://127.0.0.1/"},
        {"https://127.0.0.1/", "https://127.0.0.1/"},
        // The prefix test is case-sensitive: an upper-case scheme gets one in front of it.
        {"HTTP://127.0.0.1/", "http://HTTP://127.0.0.1/"},
        {"ftp://127.0.0.1/", "http://ftp://127.0.0.1/"},
        {"", "http://"},
    };
    for (const SchemeCase& c : cases)
    {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(krWebview::WithScheme(c.typed), c.loaded);
    }
}

TEST(krWebviewRetry, TriesHttpOnceMoreOverHttpsAndGivesUpOnHttps)
{
    const SchemeCase cases[] = {
        {"http://127.0.0.1:9/x", "https:/127.0.0.1:9/x"},
        {"http://127.0.0.1:9/", "https:/127.0.0.1:9"},
        {"http://127.0.0.1:9", "https:/127.0.0.1:9"},
        {"file:///tmp/index.html", "http://www.index.html"},
        {"file:///tmp/pages/", "http://www.pages"},
        {"https:/127.0.0.1:9/x", ""},
        {"https://127.0.0.1:9/x", ""},
        {"about:blank", ""},
        {"", ""},
    };
    for (const SchemeCase& c : cases)
    {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(krWebview::RetryAfterError(c.typed), c.loaded);
    }
}

TEST_F(krWebviewTest, EnterAndLoadLoadTheFieldAlike)
{
    RecordingWebview* tab = Tab();
    Type(tab, "127.0.0.1:9/a");
    PressEnter(tab);
    PressLoad(tab);
    Type(tab, "");
    PressLoad(tab);
    EXPECT_EQ(tab->loads,
              (std::vector<wxString>{"http://127.0.0.1:9/a", "http://127.0.0.1:9/a", "http://"}));
    // Loading leaves the field as typed; it changes only with a loaded page.
    EXPECT_EQ(Field(tab)->GetValue(), "");
}

TEST_F(krWebviewTest, RestoredUrlIsShownAndWrittenBackUnchanged)
{
    RecordingWebview* tab = Tab("127.0.0.1:9/setup");
    EXPECT_TRUE(tab->loads.empty()); // construction loads through the browser view itself
    EXPECT_EQ(Field(tab)->GetValue(), "127.0.0.1:9/setup");
    krTabInfo info;
    tab->GetTabInfo(info);
    EXPECT_EQ(info.Type, "krWebview");
    EXPECT_EQ(info.Name, "Web");
    EXPECT_EQ(info.URL, "127.0.0.1:9/setup");

    Type(tab, "typed but not loaded");
    tab->GetTabInfo(info);
    EXPECT_EQ(info.URL, "typed but not loaded");
}

TEST_F(krWebviewTest, FieldFollowsTheLoadedPage)
{
    RecordingWebview* tab = Tab();
    Report(tab, kLoaded, "http://127.0.0.1:9/final");
    EXPECT_EQ(Field(tab)->GetValue(), "http://127.0.0.1:9/final");
    EXPECT_TRUE(tab->loads.empty());
}

TEST_F(krWebviewTest, FailedHttpIsRetriedOnceOverHttps)
{
    RecordingWebview* tab = Tab();
    Report(tab, kError, "http://127.0.0.1:9/x");
    ASSERT_EQ(tab->loads, std::vector<wxString>{"https:/127.0.0.1:9/x"});
    // The retry fails as well: the browser reports the https URL, which is not retried.
    Report(tab, kError, "https://127.0.0.1:9/x");
    Report(tab, kError, tab->loads.front());
    EXPECT_EQ(tab->loads.size(), 1u);
}

// A load replaced by a newer one is reported as failed; it used to be tried again over https,
// and the tab ended on that page instead of the one asked for last.
TEST_F(krWebviewTest, ALoadReplacedByANewerOneIsNotTriedAgain)
{
    RecordingWebview* tab = Tab("http://127.0.0.1:9/first");
    Type(tab, "127.0.0.1:9/second");
    PressLoad(tab);
    Report(tab, kError, "http://127.0.0.1:9/first");
    EXPECT_EQ(tab->loads, std::vector<wxString>{"http://127.0.0.1:9/second"});
    Report(tab, kError, "http://127.0.0.1:9/second");
    EXPECT_EQ(tab->loads,
              (std::vector<wxString>{"http://127.0.0.1:9/second", "https:/127.0.0.1:9/second"}));
}

TEST_F(krWebviewTest, CreatedByClassNameAsAnEmptyPanel)
{
    wxObject* made = wxCreateDynamicObject("krWebview");
    ASSERT_NE(made, nullptr);
    std::unique_ptr<krWebview> tab(dynamic_cast<krWebview*>(made));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->GetParent(), nullptr);
    krTabInfo info;
    tab->GetTabInfo(info);
    EXPECT_EQ(info.Type, "krWebview");
    EXPECT_EQ(info.URL, "");
}

// The real browser view shows a loopback page, and the field follows the server's redirect of
// a folder to its name with a slash.
TEST_F(krWebviewTest, ShowsALoopbackPageAfterARedirect)
{
    TempDir served;
    ASSERT_TRUE(wxFileName::Mkdir(served.Path() + "/device"));
    WriteBytes(served.Path() + "/device/index.html", "<html><body>Korvid</body></html>");
    PythonHttpServer server(served.Path().ToStdString());
    ASSERT_TRUE(server.IsListening());
    auto* tab = new krWebview(m_frame, -1, server.Url() + "/device", "Device");
    m_frame->Show();
    EXPECT_EQ(tab->GetName(), "Device");
    ASSERT_NE(tab->FindWindow("wxWebView"), nullptr);
    const wxString page = server.Url() + "/device/";
    EXPECT_TRUE(PumpEventsUntil([&] { return Field(tab)->GetValue() == page; }, 15000));
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/device", "/device/"}));
}

// The module file the program loads its web view from is found from the build's programs and
// holds both entry points.
TEST(krWebBrowserModule, TheBuiltModuleIsFoundWithItsEntryPoints)
{
    const wxString path = krWebBrowser::ModulePath();
    ASSERT_TRUE(wxFileExists(path)) << path;
    LogRecorder log;
    const krWebBrowser::Module module = krWebBrowser::LoadModule(path);
    EXPECT_NE(module.create, nullptr);
    EXPECT_NE(module.load, nullptr);
    EXPECT_TRUE(log.errors.empty());
}

// A missing file, a file that is no shared object and a shared object without the entry points
// each give an error naming the file, and no view, never a crash.
TEST(krWebBrowserModule, AFileThatIsNotTheModuleGivesAnErrorAndNoEntryPoints)
{
    TempDir folder;
    const wxString text = folder.Path() + "/korvid_webbrowser.so";
    WriteBytes(text, "not a shared object");
    // The GUI library's own file: a shared object, but not the module.
    Dl_info library{};
    const auto homeDir = static_cast<wxString (*)()>(&wxGetHomeDir);
    ASSERT_NE(dladdr(reinterpret_cast<void*>(homeDir), &library), 0);
    const struct
    {
        wxString path;
        const char* error;
    } cases[] = {
        {folder.Path() + "/missing.so", "cannot be loaded"},
        {text, "cannot be loaded"},
        {library.dli_fname, "is not the program's module"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        LogRecorder log;
        const krWebBrowser::Module module = krWebBrowser::LoadModule(c.path);
        EXPECT_EQ(module.create, nullptr);
        EXPECT_EQ(module.load, nullptr);
        ASSERT_FALSE(log.errors.empty());
        EXPECT_EQ(log.errors.back(),
                  "The web page view cannot be shown: " + c.path + " " + c.error + ".");
    }
}

TEST(krWebviewHost, IsTheLowerCaseHostWithItsPort)
{
    const SchemeCase cases[] = {
        {"http://Device.Example.test/setup", "device.example.test"},
        {"https://127.0.0.1:8443/", "127.0.0.1:8443"},
        {"127.0.0.1:9/setup", "127.0.0.1:9"},
        {"192.168.1.20", "192.168.1.20"},
        {"file:///tmp/index.html", ""},
    };
    for (const SchemeCase& c : cases)
    {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(krWebview::HostOf(c.typed), c.loaded);
    }
}

// A restored web tab used to load its page when it was made, so opening a show fetched the
// URLs of its layout unasked. It now waits for a click on its tab, and asks for a host that is
// not allowed yet.
TEST_F(krWebviewTest, ARestoredTabLoadsWhenClickedAskingForAHostNotAllowedYet)
{
    const wxString restored = "http://127.0.0.1:9/setup";
    const struct
    {
        const char* what;
        const char* loadedBefore; // a page the user opened before; empty for none
        int answer;               // to the question; 0: no question
        bool loads;
    } cases[] = {
        {"a new host, declined", "", wxID_NO, false},
        {"a new host, allowed", "", wxID_YES, true},
        {"the host of a page the user opened", "127.0.0.1:9/other", 0, true},
        {"another port is another host", "http://127.0.0.1:10/", wxID_NO, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        krWebview::ForgetAllowedHosts();
        ModalAnswers::Clear();
        if (*c.loadedBefore)
            Tab(c.loadedBefore);
        auto* tab = new RecordingWebview(m_frame, restored, krWebview::Opening::WhenClicked);
        m_frame->Show();
        PumpEvents();
        EXPECT_TRUE(tab->IsWaiting());
        EXPECT_EQ(tab->FindWindow("wxWebView"), nullptr) << "no browser view before the click";
        EXPECT_EQ(Field(tab)->GetValue(), restored);
        if (c.answer)
            ModalAnswers::Push(c.answer);

        tab->OnTabClicked();

        ASSERT_EQ(ModalAnswers::Seen().size(), c.answer ? 1u : 0u);
        if (c.answer)
        {
            EXPECT_EQ(ModalAnswers::Seen().front(),
                      "Web Page: This tab shows a page of 127.0.0.1:9:\n" + restored +
                          "\n\nLoad pages of 127.0.0.1:9?");
        }
        EXPECT_EQ(tab->loads, c.loads ? std::vector<wxString>{restored} : std::vector<wxString>{});
        EXPECT_EQ(tab->IsWaiting(), !c.loads);
        if (c.loads)
        {
            tab->OnTabClicked();
            EXPECT_EQ(tab->loads.size(), 1u) << "a second click loads nothing more";
        }
        tab->Destroy();
    }
}

// Load is the user's own request: it loads without a question and allows the host.
TEST_F(krWebviewTest, LoadInARestoredTabLoadsWithoutAQuestion)
{
    auto* tab = new RecordingWebview(m_frame, "127.0.0.1:9/setup", krWebview::Opening::WhenClicked);
    PressLoad(tab);
    EXPECT_EQ(tab->loads, std::vector<wxString>{"http://127.0.0.1:9/setup"});
    EXPECT_FALSE(tab->IsWaiting());
    EXPECT_TRUE(ModalAnswers::Seen().empty());

    auto* other =
        new RecordingWebview(m_frame, "http://127.0.0.1:9/", krWebview::Opening::WhenClicked);
    other->OnTabClicked();
    EXPECT_EQ(other->loads, std::vector<wxString>{"http://127.0.0.1:9/"});
    EXPECT_TRUE(ModalAnswers::Seen().empty());
}
} // namespace
