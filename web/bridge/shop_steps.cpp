// The step-through of a flow shop's methods on the page: one step at a time, each ready to draw —
// a sentence, a small table with its highlighted row, NEH's totals per position tried as bars,
// the order as it stands, and for NEH the chart of the partial order.

#include <algorithm>

#include "shop/timeline.h"
#include "trace/jsonreport.h"
#include "trace/jsonstring.h"
#include "trace/shop_svg.h"
#include "web/bridge/shop_page.h"
#include "web/bridge/shop_state.h"
#include "web/bridge/shop_table.h"

namespace {

using Cells = std::vector<std::string>;

struct Step {
  std::string Text;
  Cells Columns;
  std::vector<Cells> Rows;
  int Highlight = -1;                          // the table's row to mark, or -1
  std::vector<std::pair<int64_t, bool>> Bars;  // the total at each position tried; the chosen
  std::vector<int> Order;                      // jobs, -1 for a place not yet taken
  std::string Svg;
};

std::string Num(int64_t value) {
  return std::to_string(value);
}

std::string Name(const FlowShop& shop, int job) {
  return ValidUtf8(shop.names[static_cast<size_t>(job)]);
}

std::string Cells2Json(const Cells& cells) {
  std::string out = "[";
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    AppendJsonString(out, cells[i]);
  }
  return out + "]";
}

std::string StepJson(const FlowShop& shop, int count, int index, const Step& s) {
  std::string out = "{\"count\":" + Num(count) + ",\"step\":" + Num(index) +
                    ",\"text\":" + JsonQuoted(s.Text) + ",\"columns\":" + Cells2Json(s.Columns) +
                    ",\"rows\":[";
  for (size_t i = 0; i < s.Rows.size(); ++i) out += (i ? "," : "") + Cells2Json(s.Rows[i]);
  out += "],\"highlight\":" + Num(s.Highlight) + ",\"bars\":[";
  for (size_t i = 0; i < s.Bars.size(); ++i)
    out += std::string(i ? "," : "") + "{\"value\":" + Num(s.Bars[i].first) +
           ",\"chosen\":" + (s.Bars[i].second ? "true" : "false") + "}";
  out += "],\"order\":[";
  for (size_t i = 0; i < s.Order.size(); ++i) {
    if (i > 0) out += ',';
    if (s.Order[i] < 0)
      out += "null";
    else
      AppendJsonString(out, Name(shop, s.Order[i]));
  }
  out += "],\"svg\":" + (s.Svg.empty() ? std::string("null") : JsonQuoted(s.Svg)) + "}";
  return out;
}

// The G/H table of a two-process problem.
void PairTable(const FlowShop& shop, const PairProblem& pair, const std::string& g,
               const std::string& h, Step& s) {
  s.Columns = {"№", "Элемент", g, h};
  for (int j = 0; j < shop.n(); ++j)
    s.Rows.push_back({Num(j + 1), Name(shop, j), Num(pair.g[static_cast<size_t>(j)]),
                      Num(pair.h[static_cast<size_t>(j)])});
}

// The order after the first `done` placements of the rule: places from the front and the back.
std::vector<int> PairOrderSoFar(const PairProblem& pair, size_t done) {
  std::vector<int> order(pair.g.size(), -1);
  for (size_t i = 0; i < done && i < pair.placements.size(); ++i)
    order[static_cast<size_t>(pair.placements[i].position - 1)] = pair.placements[i].job;
  return order;
}

std::string SumTitle(const std::string& letter, int first, int last) {
  return letter + " = П" + Num(first) + (last > first ? "+…+П" + Num(last) : "");
}

int JohnsonSteps(const FlowAnalysis& a, int k, Step& s) {
  const JohnsonReduction& r = *a.Johnson;
  const FlowShop& shop = a.Shop;
  const int n = shop.n(), m = shop.m;
  const int count = 2 + n;
  if (k == 0) {
    const ReductionCondition& c = r.condition;
    s.Columns = {"Процесс", "Наименьшее время", "Наибольшее время"};
    for (int i = 0; i < m; ++i)
      s.Rows.push_back({"П" + Num(i + 1), Num(c.minTime[static_cast<size_t>(i)]),
                        Num(c.maxTime[static_cast<size_t>(i)])});
    s.Text = "Условие сведения: наименьшее время первого процесса (" + Num(c.minTime[0]) +
             ") или последнего (" + Num(c.minTime[static_cast<size_t>(m - 1)]) +
             ") не меньше наибольшего времени средних процессов (" + Num(c.maxMiddle) + "). " +
             (c.Holds() ? "Условие выполнено: порядок будет оптимальным."
                        : "Условие не выполнено: порядок — только эвристика.");
  } else if (k == 1) {
    PairTable(shop, r.pair, SumTitle("G", 1, m - 1), SumTitle("H", 2, m), s);
    s.Text = "Два виртуальных процесса: G — сумма первых " + Num(m - 1) + " времён, H — сумма " +
             "последних " + Num(m - 1) + ". К ним применяется правило Джонсона.";
  } else {
    const PairPlacement& p = r.pair.placements[static_cast<size_t>(k - 2)];
    const bool front = p.process == Process::A;
    PairTable(shop, r.pair, "G", "H", s);
    s.Highlight = p.job;
    s.Order = PairOrderSoFar(r.pair, static_cast<size_t>(k - 1));
    s.Text = "Размещение " + Num(k - 1) + " из " + Num(count - 2) + ": наименьшее время " +
             Num(p.time) + " у элемента «" + Name(shop, p.job) + "» на " + (front ? "G" : "H") +
             " — он ставится на место " + Num(p.position) +
             (front ? " (первое свободное спереди)." : " (последнее свободное сзади).");
    if (k == count - 1)
      s.Text += " Общее время порядка на " + Num(m) + " процессах: " + Num(r.makespan) + ".";
  }
  return count;
}

int CdsSteps(const FlowAnalysis& a, int k, Step& s) {
  const CdsResult& c = *a.Cds;
  const FlowShop& shop = a.Shop;
  const int count = static_cast<int>(c.subproblems.size()) + 1;
  if (k < count - 1) {
    const PairProblem& p = c.subproblems[static_cast<size_t>(k)];
    PairTable(shop, p, SumTitle("G", 1, k + 1),
              "H = П" + Num(shop.m - k) + (k > 0 ? "+…+П" + Num(shop.m) : ""), s);
    s.Order = p.order;
    s.Text = "Подзадача k = " + Num(k + 1) + ": G — сумма первых " + Num(k + 1) +
             " времён, H — последних " + Num(k + 1) + ". Порядок по правилу Джонсона, его " +
             "общее время на " + Num(shop.m) + " процессах: " + Num(p.makespan) + ".";
  } else {
    s.Columns = {"k", "Общее время"};
    for (size_t i = 0; i < c.subproblems.size(); ++i)
      s.Rows.push_back({Num(static_cast<int64_t>(i + 1)), Num(c.subproblems[i].makespan)});
    s.Highlight = c.best - 1;
    s.Order = c.order;
    s.Text = "Лучшая подзадача — k = " + Num(c.best) + " с общим временем " + Num(c.makespan) + ".";
  }
  return count;
}

std::string GuptaText(const GuptaIndex& g) {
  if (g.Infinite()) return g.sign < 0 ? "−∞" : "+∞";
  return std::string(g.sign < 0 ? "−" : "") + "1/" + Num(g.divisor);
}

int IndexSteps(const FlowAnalysis& a, ShopMethod method, Step& s) {
  const FlowShop& shop = a.Shop;
  const bool palmer = method == ShopMethod::kPalmer;
  const JobOrder& order = palmer ? a.Palmer->order : a.Gupta->order;
  s.Columns = {"Место", "№", "Элемент", palmer ? "Индекс наклона S" : "Индекс Гупты s"};
  for (size_t p = 0; p < order.size(); ++p) {
    const int job = order[p];
    s.Rows.push_back({Num(static_cast<int64_t>(p + 1)), Num(job + 1), Name(shop, job),
                      palmer ? Num(a.Palmer->slope[static_cast<size_t>(job)])
                             : GuptaText(a.Gupta->index[static_cast<size_t>(job)])});
  }
  s.Order = order;
  s.Text = palmer ? "Палмер: S = −Σ (m − (2i − 1))·tᵢ; элементы по убыванию S (равные — по "
                    "таблице). Общее время: " +
                        Num(a.Palmer->makespan) + "."
                  : "Гупта: s = e / min(tᵢ + tᵢ₊₁), e = −1, если t₁ < tₘ, иначе +1; элементы по "
                    "возрастанию s (равные — по таблице). Общее время: " +
                        Num(a.Gupta->makespan) + ".";
  return 1;
}

int NehSteps(const FlowAnalysis& a, int k, int width, int64_t timeEnd, Step& s) {
  const NehResult& r = *a.Neh;
  const FlowShop& shop = a.Shop;
  const int count = shop.n() + 1;
  if (k == 0) {
    s.Columns = {"Место", "№", "Элемент", "Сумма времён"};
    for (size_t p = 0; p < r.initial.size(); ++p)
      s.Rows.push_back({Num(static_cast<int64_t>(p + 1)), Num(r.initial[p] + 1),
                        Name(shop, r.initial[p]),
                        Num(r.totals[static_cast<size_t>(r.initial[p])])});
    s.Text = "NEH: элементы по убыванию суммы времён (равные — по таблице); затем каждый " +
             std::string("вставляется в частичный порядок на место наименьшего общего времени.");
    return count;
  }
  // The partial order after step k: the insertions replayed.
  JobOrder partial;
  for (int i = 0; i < k; ++i) {
    const NehStep& step = r.steps[static_cast<size_t>(i)];
    partial.insert(partial.begin() + step.position, step.job);
  }
  const NehStep& step = r.steps[static_cast<size_t>(k - 1)];
  for (size_t p = 0; p < step.tried.size(); ++p)
    s.Bars.push_back({step.tried[p], static_cast<int>(p) == step.position});
  s.Order = partial;
  s.Text = "Вставка " + Num(k) + " из " + Num(count - 1) + ": элемент «" + Name(shop, step.job) +
           "» пробуется на " + Num(k) + (k == 1 ? " месте" : " местах") +
           "; наименьшее общее время " + Num(step.makespan) + " — на месте " +
           Num(step.position + 1) + ".";
  if (step.tried.empty() && k > 1) s.Text += " (Времена по местам не сохранены: таблица велика.)";
  s.Svg = FlowShopSvg(shop, ScheduleOrder(shop, partial),
                      ChartOptions(width, std::max(timeEnd, r.makespan)));
  return count;
}

}  // namespace

std::string FlowStepJson(std::string_view name, int step, int width, int64_t timeEnd) {
  const FlowPageState& state = FlowState();
  const std::optional<ShopMethod> method = MethodNamed(name);
  if (!state.Analysis || !method || !state.Analysis->RunOf(*method)) return "null";
  const FlowAnalysis& a = *state.Analysis;
  Step s;
  const auto count = [&](int k) {
    switch (*method) {
      case ShopMethod::kJohnson:
        return JohnsonSteps(a, k, s);
      case ShopMethod::kCds:
        return CdsSteps(a, k, s);
      case ShopMethod::kPalmer:
      case ShopMethod::kGupta:
        return IndexSteps(a, *method, s);
      case ShopMethod::kNeh:
        return NehSteps(a, k, width, timeEnd, s);
      case ShopMethod::kExact:
        s.Order = a.Exact->order;
        s.Text = "Ветви и границы: частичный порядок — узел; граница узла — наибольшая по " +
                 std::string("процессам машинная оценка; узел не лучше известного порядка ") +
                 "отсекается. Начальный порядок — лучшей эвристики (" +
                 Num(a.Exact->startMakespan) + "). Просмотрено узлов: " + Num(a.Exact->nodes) +
                 ", лучшее общее время " + Num(a.Exact->makespan) +
                 (a.Exact->provenOptimal ? ", оптимальность доказана." : ".");
        return 1;
    }
    return 1;
  };
  // The step asked for, clamped to the method's steps (their number known from the first).
  const int total = count(0);
  const int k = std::clamp(step, 0, total - 1);
  if (k != 0) {
    s = Step();
    count(k);
  }
  return StepJson(a.Shop, total, k, s);
}
