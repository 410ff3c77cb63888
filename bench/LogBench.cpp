// Adding a message to the log pane with 100 and with 100,000 rows already in it: the rows sit
// behind a virtual list, so the cost must not grow with them. Needs a display (xvfb-run).

#include "Log/krLog.h"
#include "Log/krLogList.h"
#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/propgrid/property.h>

namespace
{
// Each run adds this many messages, so the smaller log stays small while it is measured.
constexpr int kMessages = 5000;

// A node as the log sees it: "GenericName", "GenericDescription" and "GenericItem Type".
class BenchNode : public gxObjectWithProperties
{
public:
    BenchNode()
    {
        AddProperty(&m_category);
        AddProperty(&m_name);
        AddProperty(&m_description);
        AddProperty(&m_itemType);
    }

private:
    gxCategoryProperty m_category{this, "Generic"};
    gxStringProperty m_name{this, "Name", wxPG_LABEL, 0, "Stage Left"};
    gxStringProperty m_description{this, "Description", wxPG_LABEL, 0, "Network Item"};
    gxStringProperty m_itemType{this, "Item Type", wxPG_LABEL, 0, "ZYR Korvid node8"};
};

// A shown frame holding a log pane with the given number of rows.
class BenchLog
{
public:
    explicit BenchLog(int rows) : m_frame(new wxFrame(nullptr, wxID_ANY, "Log bench"))
    {
        m_log = new krLog(m_frame, 6058);
        m_frame->SetSize(1200, 700);
        m_frame->Show();
        wxString text;
        for (int n = 0; n < rows; ++n)
            text << "Port " << n << " connected\n";
        m_log->AddToLog(text, &m_node, false);
        wxTheApp->ProcessIdle();
    }
    ~BenchLog() { delete m_frame; }
    BenchLog(const BenchLog&) = delete;
    BenchLog& operator=(const BenchLog&) = delete;

    krLog* Log() const { return m_log; }
    BenchNode* Node() { return &m_node; }

private:
    BenchNode m_node;
    wxFrame* m_frame;
    krLog* m_log;
};

void BM_AddToLog(benchmark::State& state)
{
    BenchLog bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
        bench.Log()->AddToLog("Node lost", bench.Node(), false);
    state.counters["rows_after"] = static_cast<double>(bench.Log()->GetRows().GetCount());
}
BENCHMARK(BM_AddToLog)->Arg(100)->Arg(100000)->Iterations(kMessages)->Unit(benchmark::kMicrosecond);

// The same with the list's layout pass that follows in the next idle time, where a list that
// measured its rows would pay for every one of them.
void BM_AddToLogAndLayOut(benchmark::State& state)
{
    BenchLog bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        bench.Log()->AddToLog("Node lost", bench.Node(), false);
        wxTheApp->ProcessIdle();
    }
    state.counters["rows_after"] = static_cast<double>(bench.Log()->GetRows().GetCount());
}
BENCHMARK(BM_AddToLogAndLayOut)
    ->Arg(100)
    ->Arg(100000)
    ->Iterations(kMessages)
    ->Unit(benchmark::kMicrosecond);
} // namespace
