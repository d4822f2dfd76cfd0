#pragma once
// The Gantt charts of a flow shop's order (one lane per process) and of Jackson's job shop (the
// lanes of A and B, each job's two operations on them joined by a dashed line), drawn as the
// two-process chart is: bars named by their jobs, every idle moment from 0 to the total time
// hatched, as tall as its lanes. From kShopChartDenseFrom operations a lane's bars are one shape.

#include <string>

#include "shop/jobshop.h"
#include "shop/timeline.h"
#include "trace/gantt_svg.h"

// Drawn for the options' width and time end (johnson-trace draws the defaults).
std::string FlowShopSvg(const FlowShop& shop, const ShopTimeline& timeline,
                        const GanttOptions& options = {});

std::string JobShopSvg(const JobShop& shop, const JacksonResult& jackson,
                       const GanttOptions& options = {});
