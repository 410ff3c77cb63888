// Pool queries and sorted insertion at show scale: a filter string over 100,000 objects and
// 100,000 sorted insertions.

#include "Object/gxPool.h"
#include "Object/gxSortedPool.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <benchmark/benchmark.h>
#include <wx/propgrid/property.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace
{
// The filter benchmarks and the presorted insertion use this size, so their GenericID values run
// from 0 to 99,999; the shuffled insertion takes its size from its argument instead.
constexpr int kObjects = 100000;

// Picked by n % 4, so the list must keep at least four entries.
const char* const kKinds[] = {"Fixture", "Universe", "Group", "Network Item"};

// A show-like object: GenericName, GenericDescription, GenericGroupID and GenericID.
class BenchObject : public gxObjectWithProperties
{
public:
    // Every value follows from n: 1234 gives the name "Fixture 1234", the description "Group"
    // (1234 % 4 is 2), the group ID 234 and the ID 1234.
    explicit BenchObject(int n)
        : m_category(this, "Generic"),
          m_name(this, "Name", wxPG_LABEL, 0, wxString::Format("Fixture %d", n)),
          m_description(this, "Description", wxPG_LABEL, 0, kKinds[n % 4]),
          m_group(this, "GroupID", wxPG_LABEL, 0, static_cast<unsigned int>(n % 1000)),
          m_id(this, "ID", wxPG_LABEL, 0, static_cast<unsigned int>(n))
    {
        AddProperty(&m_category);
        AddProperty(&m_name);
        AddProperty(&m_description);
        AddProperty(&m_group);
        AddProperty(&m_id);
    }

private:
    gxCategoryProperty m_category;
    gxStringProperty m_name;
    gxStringProperty m_description;
    gxUIntProperty m_group;
    gxUIntProperty m_id;
};

// Object n lands at index n, so IDs ascend. The caller owns the objects, and sorting or shuffling
// the vector moves only the pointers, never the objects.
std::vector<std::unique_ptr<BenchObject>> MakeObjects(int count)
{
    std::vector<std::unique_ptr<BenchObject>> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n)
        objects.push_back(std::make_unique<BenchObject>(n));
    return objects;
}

// The groups argument must equal the number of comma-separated groups in the filter: it is not
// read from the string and only scales per_object_group. With three groups, an iteration of 30 ms
// is reported as 30 ms / 300,000 = 100 ns.
void FilterPool(benchmark::State& state, const wxString& filter, int groups)
{
    // Declared before the pool, which is given raw pointers, so the objects outlive it.
    const auto objects = MakeObjects(kObjects);
    gxPool pool(2147483647);
    for (const auto& object : objects)
        pool.PushBack(object.get(), false, true);

    gxObjectWithPropertiesPool result;
    for (auto _ : state)
    {
        result.clear();
        pool.GetFilteredPool(&result, filter);
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["matches"] = static_cast<double>(result.size());
    state.SetItemsProcessed(state.iterations() * kObjects);
    // Seconds per object and group: the figure the filter's speed is judged by.
    state.counters["per_object_group"] = benchmark::Counter(
        static_cast<double>(kObjects) * groups,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FilterThreeGroups(benchmark::State& state)
{
    // The second group joins two terms with a plus and still counts as one, hence 3. IDs below
    // 20000 belong to 20,000 objects, those above 90000 to 9,999.
    FilterPool(state,
               "GenericDescription==Fixture, GenericID<20000+GenericID>90000, "
               "GenericName=fixture 1",
               3);
}
BENCHMARK(BM_FilterThreeGroups)->Unit(benchmark::kMillisecond);

// The same shape over text rows only, without the number formatting of the ID rows.
void BM_FilterThreeGroupsTextOnly(benchmark::State& state)
{
    FilterPool(state,
               "GenericDescription!=Universe, GenericName=9+GenericName=7, "
               "GenericDescription==Fixture+GenericDescription==Group",
               3);
}
BENCHMARK(BM_FilterThreeGroupsTextOnly)->Unit(benchmark::kMillisecond);

// Objects in key order, inserted with the hint: each is appended after one comparison.
void BM_SortedInsertPresortedWithHint(benchmark::State& state)
{
    auto objects = MakeObjects(kObjects);
    // Stability matters: only the description is compared, and equal ones keep the ascending IDs
    // from MakeObjects, which gives the pool's two-key order: Fixture 0, 4, 8 and so on, then
    // Group 2, 6, 10.
    std::stable_sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
        return a->GetPropertyStringByName("GenericDescription") <
               b->GetPropertyStringByName("GenericDescription");
    });
    for (auto _ : state)
    {
        // A new pool per iteration makes every run start empty; building and destroying it is part
        // of the measured time.
        gxSortedPool pool("GenericDescription, GenericID", 2147483647);
        for (const auto& object : objects)
            pool.InsertSorted(object.get(), true, false, true);
        benchmark::DoNotOptimize(pool.GetPool()->data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SortedInsertPresortedWithHint)->Unit(benchmark::kMillisecond);

// Objects in random order under three keys, as a show's fixtures arrive.
void BM_SortedInsertShuffled(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto objects = MakeObjects(count);
    // Shuffled once, outside the timing and with a fixed seed, so every iteration inserts the same
    // order.
    std::shuffle(objects.begin(), objects.end(), std::mt19937(7));
    for (auto _ : state)
    {
        // As 4 divides 1000, a group ID implies one description. With 100,000 objects, 100 share
        // both first keys and only GenericID separates them; with 1,000 no two do.
        gxSortedPool pool("GenericDescription, GenericGroupID, GenericID", 2147483647);
        for (const auto& object : objects)
            pool.InsertSorted(object.get(), true, false, false);
        benchmark::DoNotOptimize(pool.GetPool()->data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SortedInsertShuffled)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
} // namespace
