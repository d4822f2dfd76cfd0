#include "trace/gantt_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "trace/gantt_texts.h"
#include "trace/svg_text.h"

namespace {

// Geometry, in pixels. The heights are fixed and follow the number of lanes (Geometry); the
// widths follow the chart's width (Layout).
constexpr double kLaneHeight = 40;
constexpr double kFirstLaneY = 52;
constexpr double kLaneStep = kLaneHeight + 16;
constexpr double kTickLength = 5;
constexpr double kMakespanTickLength = 8;

// Where the rows of a chart of some number of lanes lie: the lanes one under the other, the axis
// below them, the axis name and the legend sharing the last row; the chart ends just below it.
struct Geometry {
  explicit Geometry(size_t lanes)
      : axisY(LaneY(std::max<size_t>(lanes, 1) - 1) + kLaneHeight + 12),
        tickLabelY(axisY + kTickLength + 13),
        lastRowY(axisY + kTickLength + 32),
        height(static_cast<int>(lastRowY) + 11) {}
  static double LaneY(size_t lane) { return kFirstLaneY + static_cast<double>(lane) * kLaneStep; }

  double axisY, tickLabelY, lastRowY;
  int height;
};

// Where the plot starts and ends across a chart of this width. A wide chart names its lanes in
// full and leaves room for half the last tick's label; a narrow one (a phone) names them by
// their short names alone, so that the time keeps most of the width.
struct Layout {
  double width;
  double plotLeft;
  double plotRight;
  bool shortLaneNames;
};

Layout LayoutFor(int width) {
  const double w = std::clamp(width, kGanttMinWidth, kGanttMaxWidth);
  if (w >= kGanttShortLaneNamesBelow) return {w, 110, w - 60, false};
  return {w, 34, w - 28, true};
}

// Operations at least this wide are drawn one by one; narrower ones merge into runs.
constexpr double kMinBarWidth = 1;
constexpr double kTitleFontSize = 15;
constexpr double kTitleX = 20;
// Ticks stand at least this far apart, and further when their labels are long.
constexpr double kMinTickSpacing = 80;
// The least room between a tick's label and the makespan's.
constexpr double kTickLabelGap = 8;

// How many characters of a name a bar's tooltip shows.
constexpr size_t kTooltipNameCharacters = 60;

constexpr std::string_view kWaitB = "Простой В";
constexpr std::string_view kAxisName = "Время";
constexpr std::string_view kEnDash = "–";

template <class T>
T ValueAt(const std::vector<T>& values, size_t index) {
  return index < values.size() ? values[index] : T();
}

// Maps times onto the plot's width; a makespan of 0 is drawn on the scale of 1.
class TimeScale {
 public:
  TimeScale(const Layout& layout, int64_t makespan)
      : layout_(layout), span_(static_cast<double>(std::max<int64_t>(makespan, 1))) {}
  double X(int64_t time) const {
    return layout_.plotLeft +
           static_cast<double>(time) * (layout_.plotRight - layout_.plotLeft) / span_;
  }
  const Layout& Plot() const { return layout_; }

 private:
  Layout layout_;
  double span_;
};

// A coordinate with at most two decimals, without trailing zeros. Written from an integer count
// of hundredths, so that it needs no floating-point to_chars (which not every standard library
// has).
void AppendNumber(std::string& out, double value) {
  const double hundredths = std::nearbyint(value * 100);
  if (!std::isfinite(hundredths) || std::fabs(hundredths) >= 1e17) {
    out += '0';
    return;
  }
  int64_t count = static_cast<int64_t>(hundredths);
  if (count < 0) {
    out += '-';
    count = -count;
  }
  out += std::to_string(count / 100);
  const int fraction = static_cast<int>(count % 100);
  if (fraction != 0) {
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
  }
}

// Element writers: each opens its element with the class and the coordinates.
void AppendAttribute(std::string& out, std::string_view name, double value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendNumber(out, value);
  out += '"';
}

void OpenElement(std::string& out, std::string_view tag, std::string_view cls) {
  out += '<';
  out += tag;
  out += " class=\"";
  out += cls;
  out += '"';
}

constexpr double kLaneFontSize = 13;  // the lanes' names, as the style sets them

// The baseline that centres a line of text of this size in a lane starting at top. Written as a
// coordinate rather than with dominant-baseline, which not every renderer (Qt SVG) reads.
double CentredBaseline(double top, double fontSize) {
  return top + kLaneHeight / 2 + 0.35 * fontSize;
}

void AppendText(std::string& out, std::string_view cls, double x, double y, std::string_view text) {
  OpenElement(out, "text", cls);
  AppendAttribute(out, "x", x);
  AppendAttribute(out, "y", y);
  out += '>';
  AppendXmlEscaped(out, text);
  out += "</text>\n";
}

// Opens a rectangle; the caller closes it, with or without a tooltip.
void OpenRect(std::string& out, std::string_view cls, double x, double y, double width,
              double height) {
  OpenElement(out, "rect", cls);
  AppendAttribute(out, "x", x);
  AppendAttribute(out, "y", y);
  AppendAttribute(out, "width", width);
  AppendAttribute(out, "height", height);
}

void AppendLine(std::string& out, std::string_view cls, double x1, double y1, double x2,
                double y2) {
  OpenElement(out, "line", cls);
  AppendAttribute(out, "x1", x1);
  AppendAttribute(out, "y1", y1);
  AppendAttribute(out, "x2", x2);
  AppendAttribute(out, "y2", y2);
  out += "/>\n";
}

// The tick step: the smallest of 1, 2, 5 times a power of ten that keeps the ticks at least
// minSpacing pixels apart.
int64_t TickStep(const Layout& layout, int64_t span, double minSpacing) {
  const double wanted =
      static_cast<double>(span) * minSpacing / (layout.plotRight - layout.plotLeft);
  for (int64_t power = 1;; power *= 10) {
    for (const int64_t factor : {1, 2, 5}) {
      if (static_cast<double>(power * factor) >= wanted) return power * factor;
    }
  }
}

// Draws the intervals of one layer of a lane, in time order. Intervals at least kMinBarWidth wide
// get a rectangle with outline and tooltip, and a label when anything fits; a sequence of narrower
// ones with gaps under a pixel becomes one plain run. Every drawn shape covers at least a pixel
// that the one before did not, so a layer never holds more shapes than twice the plot's pixels.
class LayerWriter {
 public:
  LayerWriter(std::string& out, const TimeScale& scale, std::string_view cls, double y,
              bool labelled, std::string_view waitName = kWaitB)
      : out_(out),
        scale_(scale),
        barClass_(cls),
        runClass_("run " + std::string(cls)),
        y_(y),
        labelled_(labelled),
        waitName_(waitName) {}

  // A dense layer gathers its shapes into one path (see GanttOptions::DenseFrom).
  void MakeDense() { dense_ = true; }

  void Add(const GanttInterval& interval) {
    if (interval.finish <= interval.start) return;  // takes no time: nothing to draw
    const double x0 = scale_.X(interval.start);
    const double x1 = scale_.X(interval.finish);
    if (dense_ && x1 - x0 >= kMinBarWidth) {
      Flush();
      AppendToPath(x0, x1 - x0);
    } else if (x1 - x0 >= kMinBarWidth) {
      Flush();
      Bar(interval, x0, x1);
    } else if (runOpen_ && x0 - runEnd_ < kMinBarWidth) {
      runEnd_ = x1;
    } else {
      Flush();
      runOpen_ = true;
      runStart_ = x0;
      runEnd_ = x1;
    }
  }

  void Flush() {
    if (!runOpen_) return;
    runOpen_ = false;
    if (dense_) {
      AppendToPath(runStart_, std::max(runEnd_ - runStart_, kMinBarWidth));
      return;
    }
    OpenRect(out_, runClass_, runStart_, y_, std::max(runEnd_ - runStart_, kMinBarWidth),
             kLaneHeight);
    out_ += "/>\n";
  }

  // The end of the layer: a dense layer's path is written.
  void Finish() {
    Flush();
    if (path_.empty()) return;
    OpenElement(out_, "path", barClass_);
    out_ += " d=\"";
    out_ += path_;
    out_ += "\"/>\n";
    path_.clear();
  }

 private:
  void AppendToPath(double x, double width) {
    path_ += 'M';
    AppendNumber(path_, x);
    path_ += ' ';
    AppendNumber(path_, y_);
    path_ += 'h';
    AppendNumber(path_, width);
    path_ += 'v';
    AppendNumber(path_, kLaneHeight);
    path_ += 'h';
    AppendNumber(path_, -width);
    path_ += 'z';
  }

  void Bar(const GanttInterval& interval, double x0, double x1) {
    OpenRect(out_, barClass_, x0, y_, x1 - x0, kLaneHeight);
    out_ += "><title>";
    AppendXmlEscaped(out_, labelled_
                               ? ShortenText(SafePrefix(interval.name, kTooltipNameCharacters),
                                             kTooltipNameCharacters)
                               : waitName_);
    out_ += ": ";
    out_ += std::to_string(interval.start);
    out_ += kEnDash;
    out_ += std::to_string(interval.finish);
    out_ += "</title></rect>\n";
    if (!labelled_) return;
    const std::string label = BarLabel(interval.name, interval.row, x1 - x0);
    if (!label.empty())
      AppendText(out_, "label", (x0 + x1) / 2, CentredBaseline(y_, kLabelFontSize), label);
  }

  std::string& out_;
  const TimeScale& scale_;
  std::string barClass_;
  std::string runClass_;
  double y_;
  bool labelled_;
  std::string_view waitName_;
  bool dense_ = false;
  std::string path_;
  bool runOpen_ = false;
  double runStart_ = 0;
  double runEnd_ = 0;
};

// The document's head: an image named by its title and described by the whole sequence.
void AppendHeader(std::string& out, const Layout& layout, std::string_view title,
                  std::string_view description, int chartHeight, bool links) {
  const std::string width = std::to_string(static_cast<int>(layout.width));
  const std::string height = std::to_string(chartHeight);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xml:lang=\"ru\" role=\"img\" "
      "aria-labelledby=\"gantt-title gantt-desc\" width=\"" +
      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
      "\">\n<title id=\"gantt-title\">";
  AppendXmlEscaped(out, title);
  out += "</title>\n<desc id=\"gantt-desc\">";
  AppendXmlEscaped(out, description);
  out +=
      "</desc>\n"
      "<style>\n"
      "text{font-family:'DejaVu Sans',sans-serif;font-size:12px;fill:#222}\n"
      ".title{font-size:15px;font-weight:bold}\n"
      ".lane{font-size:13px;text-anchor:end}\n"
      ".label{text-anchor:middle}\n"
      ".tick{text-anchor:middle}\n"
      ".makespan{text-anchor:middle;font-weight:bold}\n"
      ".axisname{text-anchor:middle}\n"
      ".a{fill:#9fc5e8;stroke:#1f4e79;stroke-width:0.75}\n"
      ".b{fill:#b6d7a8;stroke:#38761d;stroke-width:0.75}\n"
      ".wait{fill:url(#hatch);stroke:#c0392b;stroke-width:0.75}\n"
      ".run{stroke:none}\n"
      ".lanebg{fill:#f6f6f6}\n"
      ".axis{stroke:#222;stroke-width:1}\n"
      ".grid{stroke:#ddd;stroke-width:1}\n"
      ".end{stroke:#222;stroke-width:1.5;stroke-dasharray:4 3}\n";
  // The job shop's links; a chart without them keeps the style sheet it always had.
  if (links) out += ".link{stroke:#333;stroke-width:1.25;marker-end:url(#arrow)}\n";
  out +=
      "</style>\n"
      // The hatching is a repeating gradient with hard stops rather than a <pattern>: simpler
      // renderers (Qt SVG among them) draw gradients but leave a pattern's fill out.
      "<defs><linearGradient id=\"hatch\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" "
      "x2=\"4.24\" y2=\"4.24\" spreadMethod=\"repeat\"><stop offset=\"0\" stop-color=\"#fadbd8\"/>"
      "<stop offset=\"0.67\" stop-color=\"#fadbd8\"/><stop offset=\"0.67\" stop-color=\"#e74c3c\"/>"
      "<stop offset=\"1\" stop-color=\"#e74c3c\"/></linearGradient>";
  if (links)
    out +=
        "<marker id=\"arrow\" viewBox=\"0 0 8 8\" refX=\"8\" refY=\"4\" markerWidth=\"7\" "
        "markerHeight=\"7\" orient=\"auto\"><path d=\"M0 0L8 4L0 8z\" fill=\"#333\"/></marker>";
  out += "</defs>\n";
  out += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#fff\"/>\n";
  AppendText(out, "title", kTitleX, 28, title);
}

// The lane backgrounds and names, each background as long as its lane's own end; a narrow chart
// names its lanes by their short names.
void AppendLanes(std::string& out, const TimeScale& scale, const std::vector<GanttLane>& lanes) {
  const Layout& layout = scale.Plot();
  for (size_t i = 0; i < lanes.size(); ++i) {
    const double y = Geometry::LaneY(i);
    OpenRect(out, "lanebg", layout.plotLeft, y, scale.X(lanes[i].end) - layout.plotLeft,
             kLaneHeight);
    out += "/>\n";
    const std::string& name =
        layout.shortLaneNames && !lanes[i].shortName.empty() ? lanes[i].shortName : lanes[i].name;
    AppendText(out, "lane", layout.plotLeft - 10, CentredBaseline(y, kLaneFontSize), name);
  }
}

// The axis with its ticks and grid lines, the makespan marked on it in bold with a dashed line
// across the lanes, and the axis name. A tick's label that would touch the makespan's is left out.
void AppendAxis(std::string& out, const TimeScale& scale, int64_t makespan, int64_t axisEnd,
                const Geometry& g) {
  const Layout& layout = scale.Plot();
  const int64_t span = std::max<int64_t>(axisEnd, 1);
  const std::string total = std::to_string(makespan);
  const double totalWidth = EstimatedTextWidth(total, kLabelFontSize, FontFace::kBold);
  // The makespan's label keeps inside the chart, however long the number.
  const double totalX = std::min(scale.X(makespan), layout.width - 4 - totalWidth / 2);
  const double labelWidth =
      EstimatedTextWidth(std::to_string(span), kLabelFontSize, FontFace::kRegular);
  const int64_t step = TickStep(layout, span, std::max(kMinTickSpacing, labelWidth + 16));
  for (int64_t time = 0;; time += step) {
    const double x = scale.X(time);
    AppendLine(out, "grid", x, kFirstLaneY, x, g.axisY);
    AppendLine(out, "axis", x, g.axisY, x, g.axisY + kTickLength);
    const std::string text = std::to_string(time);
    const double reach =
        (EstimatedTextWidth(text, kLabelFontSize, FontFace::kRegular) + totalWidth) / 2 +
        kTickLabelGap;
    if (std::abs(x - totalX) >= reach) AppendText(out, "tick", x, g.tickLabelY, text);
    if (axisEnd - time < step) break;  // the next tick would pass the end
  }
  AppendLine(out, "axis", scale.X(0), g.axisY, scale.X(span), g.axisY);
  const double end = scale.X(makespan);
  AppendLine(out, "end", end, kFirstLaneY - 4, end, g.axisY + kMakespanTickLength);
  AppendText(out, "makespan", totalX, g.tickLabelY, total);
  AppendText(out, "axisname", (layout.plotLeft + layout.plotRight) / 2, g.lastRowY, kAxisName);
}

// A job's way from one lane to the other: from the end of its operation, at the bottom or the
// top of that lane, to the start of its next one on the other lane.
void AppendLinks(std::string& out, const TimeScale& scale, const std::vector<GanttLink>& links) {
  for (const GanttLink& link : links) {
    const bool down = link.toLane > link.fromLane;
    const double fromY = Geometry::LaneY(link.fromLane) + (down ? kLaneHeight : 0);
    const double toY = Geometry::LaneY(link.toLane) + (down ? 0 : kLaneHeight);
    AppendLine(out, "link", scale.X(link.from), fromY, scale.X(link.to), toY);
  }
}

void AppendLegend(std::string& out, const Layout& layout, const Geometry& g,
                  std::string_view waitName) {
  OpenRect(out, "wait", layout.plotLeft, g.lastRowY - 10, 24, 12);
  out += "/>\n";
  AppendText(out, "legend", layout.plotLeft + 32, g.lastRowY, waitName);
}

}  // namespace

std::string GanttTitle(const std::vector<std::string_view>& names, int64_t makespan,
                       std::string_view head, int width) {
  return ChartTitle(names, makespan, LayoutFor(width).width - 2 * kTitleX, kTitleFontSize, head);
}

int GanttHeight(size_t lanes) {
  return Geometry(lanes).height;
}

std::string LanesGanttSvg(const GanttLanes& chart, const GanttOptions& options) {
  const Geometry g(chart.lanes.size());
  const Layout layout = LayoutFor(options.Width);
  const int64_t axisEnd = std::max(options.TimeEnd, chart.makespan);
  const TimeScale scale(layout, axisEnd);
  std::string svg;
  svg.reserve(64 * 1024);
  // A narrow chart's title holds the total only; its description still names the sequence.
  AppendHeader(
      svg, layout,
      layout.shortLaneNames ? "Общее время " + std::to_string(chart.makespan) : chart.title,
      chart.description, g.height, !chart.links.empty());
  AppendLanes(svg, scale, chart.lanes);
  AppendAxis(svg, scale, chart.makespan, axisEnd, g);
  size_t intervals = 0;
  for (const GanttLane& lane : chart.lanes) intervals += lane.bars.size() + lane.waits.size();
  const bool dense = options.DenseFrom > 0 && intervals >= options.DenseFrom;
  // Every lane's bars, then every lane's waits over them.
  for (size_t i = 0; i < chart.lanes.size(); ++i) {
    LayerWriter bars(svg, scale, chart.lanes[i].barClass, Geometry::LaneY(i), true);
    if (dense) bars.MakeDense();
    for (const GanttInterval& bar : chart.lanes[i].bars) bars.Add(bar);
    bars.Finish();
  }
  for (size_t i = 0; i < chart.lanes.size(); ++i) {
    LayerWriter waits(svg, scale, "wait", Geometry::LaneY(i), false, chart.waitName);
    if (dense) waits.MakeDense();
    for (const GanttInterval& wait : chart.lanes[i].waits) waits.Add(wait);
    waits.Finish();
  }
  AppendLinks(svg, scale, chart.links);
  AppendLegend(svg, layout, g, chart.waitName);
  svg += "</svg>\n";
  return svg;
}

std::string GanttSvg(const Schedule& schedule, const std::vector<std::string_view>& names,
                     const std::vector<int32_t>& rows) {
  return GanttSvg(schedule, names, rows, GanttOptions{});
}

std::string GanttSvg(const Schedule& schedule, const std::vector<std::string_view>& names,
                     const std::vector<int32_t>& rows, const GanttOptions& options) {
  const std::vector<ScheduledElement>& positions = schedule.Positions;
  std::vector<std::string_view> sequence(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) sequence[i] = ValueAt(names, i);

  GanttLanes chart;
  chart.title = GanttTitle(sequence, schedule.Makespan, {}, options.Width);
  chart.description = ChartDescription(sequence, schedule.Makespan);
  chart.makespan = schedule.Makespan;
  chart.waitName = kWaitB;
  // A's lane ends where A's last operation does, B's at the makespan.
  GanttLane& a = chart.lanes.emplace_back();
  a.name = "Процесс А";
  a.shortName = "А";
  a.barClass = "a";
  a.end = positions.empty() ? 0 : positions.back().FinishA;
  GanttLane& b = chart.lanes.emplace_back();
  b.name = "Процесс В";
  b.shortName = "В";
  b.barClass = "b";
  b.end = schedule.Makespan;
  for (size_t i = 0; i < positions.size(); ++i) {
    const ScheduledElement& e = positions[i];
    chart.lanes[0].bars.push_back({e.StartA, e.FinishA, sequence[i], ValueAt(rows, i)});
    chart.lanes[1].bars.push_back({e.StartB, e.FinishB, sequence[i], ValueAt(rows, i)});
    chart.lanes[1].waits.push_back({e.StartB - e.WaitB, e.StartB, sequence[i], 0});
  }
  return LanesGanttSvg(chart, options);
}

void WriteGanttSvg(std::ostream& out, const Schedule& schedule,
                   const std::vector<std::string_view>& names, const std::vector<int32_t>& rows) {
  const std::string svg = GanttSvg(schedule, names, rows);
  out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
}
