// The fixture search page rebuilding its list over a library of 20,000 fixture types: the whole
// list (the page as it opens, and the search box cleared) and a search that leaves 50 rows. The
// list is virtual, so a rebuild costs at most one comparison per library string and stores one
// index per row shown.
// Needs a display (xvfb-run).

#include "CustomWizardPages/krWizardPageSearchFixture.h"
#include "Wizard/gxWizard.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/srchctrl.h>

namespace
{
constexpr int kMakers = 400;
constexpr int kTypesPerMaker = 50;

// A wizard of the search page alone.
class BenchWizard : public gxWizard
{
public:
    BenchWizard() : gxWizard(nullptr, "Search bench", wxNullBitmap) {}
    using gxWizard::ShowPage;
    gxWizardPage* GetNextPage(int /*id*/, gxWizardPage* /*page*/) override { return nullptr; }
};

// 400 manufacturers of 50 types each, in library order.
wxArrayString LibraryStrings()
{
    wxArrayString strings;
    for (int maker = 0; maker < kMakers; ++maker)
    {
        for (int type = 0; type < kTypesPerMaker; ++type)
            strings.Add(wxString::Format("Maker %d~~~Moving Head %d~~~Mode %d~~~(%d)", maker, type,
                                         type % 3, 8 + type));
    }
    return strings;
}

// The search page shown in its wizard with the given text in the search box (set without the
// change event, so no timer runs).
class BenchPage
{
public:
    explicit BenchPage(const wxString& search) : m_wizard(new BenchWizard)
    {
        m_page = new krWizardPageSearchFixture(m_wizard, 6005, nullptr, &m_selection,
                                               "Search for a fixture", LibraryStrings(), "");
        m_wizard->ShowPage(m_page);
        m_wizard->Show();
        m_list = FindChild<wxListCtrl>();
        FindChild<wxSearchCtrl>()->ChangeValue(search);
        wxTheApp->ProcessIdle();
    }
    ~BenchPage()
    {
        m_wizard->Destroy();
        wxTheApp->ProcessIdle();
    }
    BenchPage(const BenchPage&) = delete;
    BenchPage& operator=(const BenchPage&) = delete;

    krWizardPageSearchFixture* Page() const { return m_page; }
    wxListCtrl* List() const { return m_list; }

private:
    template <class T>
    T* FindChild() const
    {
        for (wxWindow* child : m_page->GetChildren())
        {
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        }
        return nullptr;
    }

    BenchWizard* m_wizard;
    krWizardPageSearchFixture* m_page;
    wxListCtrl* m_list;
    wxString m_selection;
};

void SetRows(benchmark::State& state, const BenchPage& bench)
{
    state.counters["rows"] = static_cast<double>(bench.List()->GetItemCount());
}

void BM_UpdateWholeList(benchmark::State& state)
{
    BenchPage bench("");
    for (auto _ : state)
        bench.Page()->UpdateListControl();
    SetRows(state, bench);
}
BENCHMARK(BM_UpdateWholeList)->Unit(benchmark::kMillisecond);

// "maker 17 " is found in the 50 types of manufacturer 17 only.
void BM_UpdateFiftyRows(benchmark::State& state)
{
    BenchPage bench("maker 17 ");
    for (auto _ : state)
        bench.Page()->UpdateListControl();
    SetRows(state, bench);
}
BENCHMARK(BM_UpdateFiftyRows)->Unit(benchmark::kMillisecond);

// The whole list again, with the layout and painting of the visible rows that follow it.
void BM_UpdateWholeListAndPaint(benchmark::State& state)
{
    BenchPage bench("");
    for (auto _ : state)
    {
        bench.Page()->UpdateListControl();
        wxTheApp->ProcessIdle();
        bench.List()->Update();
    }
    SetRows(state, bench);
}
BENCHMARK(BM_UpdateWholeListAndPaint)->Unit(benchmark::kMillisecond);
} // namespace
