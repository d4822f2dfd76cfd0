#include "trace/shop_svg.h"

#include "trace/gantt_svg.h"
#include "trace/gantt_texts.h"

namespace {

constexpr std::string_view kIdle = "Простой";

// The lane's colours alternate, so that neighbouring lanes stand apart.
std::string_view LaneClass(size_t lane) {
  return lane % 2 == 0 ? "a" : "b";
}

// The waits of a lane whose operations are in time order: every gap before an operation, named
// by the job it waits for, and the stretch from the last operation to the end of the whole.
void AddWaits(GanttLane& lane, int64_t makespan) {
  int64_t free = 0;
  for (const GanttInterval& bar : lane.bars) {
    if (bar.start > free) lane.waits.push_back({free, bar.start, bar.name, 0});
    free = std::max(free, bar.finish);
  }
  if (makespan > free) lane.waits.push_back({free, makespan, {}, 0});
}

// The shop's charts are dense from kShopChartDenseFrom operations unless told otherwise.
GanttOptions ShopOptions(GanttOptions options) {
  if (options.DenseFrom == 0) options.DenseFrom = kShopChartDenseFrom;
  return options;
}

std::vector<std::string_view> NamesIn(const std::vector<std::string>& names,
                                      const std::vector<int>& jobs) {
  std::vector<std::string_view> shown;
  shown.reserve(jobs.size());
  for (const int job : jobs) shown.emplace_back(names[static_cast<size_t>(job)]);
  return shown;
}

}  // namespace

std::string FlowShopSvg(const FlowShop& shop, const ShopTimeline& t, const GanttOptions& options) {
  const std::vector<std::string_view> names = NamesIn(shop.names, t.order);
  GanttLanes chart;
  chart.title = GanttTitle(names, t.makespan, {}, options.Width);
  chart.description = ChartDescription(names, t.makespan);
  chart.makespan = t.makespan;
  chart.waitName = kIdle;
  for (int i = 0; i < t.m; ++i) {
    GanttLane& lane = chart.lanes.emplace_back();
    lane.shortName = std::to_string(i + 1);
    lane.name = "Процесс " + lane.shortName;
    lane.barClass = LaneClass(static_cast<size_t>(i));
    lane.end = t.makespan;
    for (size_t p = 0; p < t.order.size(); ++p) {
      const ShopOperation& op = t.At(static_cast<int>(p), i);
      lane.bars.push_back({op.start, op.end, names[p], t.order[p] + 1});
    }
    AddWaits(lane, t.makespan);
  }
  return LanesGanttSvg(chart, ShopOptions(options));
}

std::string JobShopSvg(const JobShop& shop, const JacksonResult& j, const GanttOptions& options) {
  const std::vector<std::string_view> namesA = NamesIn(shop.names, j.orderA);
  const std::vector<std::string_view> namesB = NamesIn(shop.names, j.orderB);
  constexpr std::string_view kHeadA = "Порядок на А: ", kHeadB = "Порядок на В: ";
  GanttLanes chart;
  chart.title = GanttTitle(namesA, j.makespan, kHeadA, options.Width);
  chart.description = ChartDescription(namesA, j.makespan, kHeadA) + ". " +
                      ChartDescription(namesB, j.makespan, kHeadB);
  chart.makespan = j.makespan;
  chart.waitName = kIdle;
  const auto addLane = [&](const char* name, const std::vector<JobShopOperation>& ops) {
    GanttLane& lane = chart.lanes.emplace_back();
    lane.name = name;
    lane.shortName = chart.lanes.size() == 1 ? "А" : "В";
    lane.barClass = LaneClass(chart.lanes.size() - 1);
    lane.end = j.makespan;
    for (const JobShopOperation& op : ops)
      lane.bars.push_back({op.start, op.end, shop.names[static_cast<size_t>(op.job)], op.job + 1});
    AddWaits(lane, j.makespan);
  };
  addLane("Процесс А", j.onA);
  addLane("Процесс В", j.onB);
  // A job of both processes: its first operation's end is linked to its second's start.
  std::vector<const JobShopOperation*> onA(shop.names.size(), nullptr);
  for (const JobShopOperation& op : j.onA) onA[static_cast<size_t>(op.job)] = &op;
  for (const JobShopOperation& b : j.onB) {
    const JobShopOperation* a = onA[static_cast<size_t>(b.job)];
    if (a == nullptr || a->end <= a->start || b.end <= b.start) continue;
    if (a->end <= b.start)
      chart.links.push_back({0, a->end, 1, b.start});
    else
      chart.links.push_back({1, b.end, 0, a->start});
  }
  return LanesGanttSvg(chart, ShopOptions(options));
}
