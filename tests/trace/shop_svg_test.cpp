// The flow shop's and the job shop's charts: a large instance drawn as a few shapes per lane, and
// a job shop's jobs of both processes joined from one operation to the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shop/jobshop.h"
#include "shop/taillard.h"
#include "shop/timeline.h"
#include "svg_reader.h"
#include "trace/shop_svg.h"

namespace {

ShopTimeline InTableOrder(const FlowShop& shop) {
  JobOrder order(static_cast<size_t>(shop.n()));
  for (int j = 0; j < shop.n(); ++j) order[static_cast<size_t>(j)] = j;
  return ScheduleOrder(shop, order);
}

size_t CountTag(const SvgDocument& doc, const std::string& tag) {
  size_t count = 0;
  for (const SvgElement& e : doc.elements) count += e.tag == tag;
  return count;
}

}  // namespace

TEST(ShopSvgTest, ASmallInstanceHasABarWithATooltipPerOperationALargeOneAPathPerLane) {
  struct Case {
    const char* instance;
    int jobs, processes;
    bool dense;
  };
  for (const Case c : {Case{"ta001", 20, 5, false}, Case{"ta111", 500, 20, true}}) {
    SCOPED_TRACE(c.instance);
    const FlowShop shop = GenerateTaillard(*FindTaillard(c.instance));
    const SvgDocument doc = ReadSvg(FlowShopSvg(shop, InTableOrder(shop), {.Width = 4000}));
    ASSERT_TRUE(doc.wellFormed) << doc.error;
    size_t barPaths = 0;
    for (const SvgElement& e : doc.elements) {
      const std::string cls = e.Attribute("class");
      if (e.tag == "path" && (cls == "a" || cls == "b")) {
        ++barPaths;
        // A closed subpath per operation, operations under a pixel wide merged into runs.
        const std::string d = e.Attribute("d");
        const auto shapes = std::count(d.begin(), d.end(), 'z');
        EXPECT_GT(shapes, c.jobs / 2);
        EXPECT_LE(shapes, c.jobs);
      }
    }
    if (c.dense) {
      EXPECT_EQ(barPaths, static_cast<size_t>(c.processes));
      EXPECT_EQ(doc.Find("rect", "a").size() + doc.Find("rect", "b").size(), 0u);
      EXPECT_LT(doc.elements.size(), 200u);  // a page shows it at once
    } else {
      EXPECT_EQ(barPaths, 0u);
      const auto bars = doc.Find("rect", "a");
      ASSERT_FALSE(bars.empty());
      EXPECT_FALSE(doc.ChildText(doc.IndexOf(bars.front()), "title").empty());
    }
    // Every lane is there, named, in both drawings.
    EXPECT_EQ(doc.Find("text", "lane").size(), static_cast<size_t>(c.processes));
    EXPECT_EQ(CountTag(doc, "svg"), 1u);
  }
}

TEST(ShopSvgTest, AJobOfBothProcessesIsJoinedFromItsFirstOperationToItsSecond) {
  // a: A then B; b: B then A; c: A alone; d: B alone.
  JobShop shop{
      {"a", "b", "c", "d"}, {3, 2, 4, 0}, {2, 4, 0, 3}, {Route::AB, Route::BA, Route::A, Route::B}};
  const JacksonResult jackson = SolveJackson(shop);
  const SvgDocument doc = ReadSvg(JobShopSvg(shop, jackson, {.Width = 1000}));
  ASSERT_TRUE(doc.wellFormed) << doc.error;
  const auto links = doc.Find("line", "link");
  ASSERT_EQ(links.size(), 2u);
  // a goes down from the end of its operation on A, b up from the end of its one on B; each link
  // runs forward in time.
  int down = 0, up = 0;
  for (const SvgElement* link : links) {
    down += link->Number("y1") < link->Number("y2");
    up += link->Number("y1") > link->Number("y2");
    EXPECT_LE(link->Number("x1"), link->Number("x2"));
  }
  EXPECT_EQ(down, 1);
  EXPECT_EQ(up, 1);
}
