// SPDX-License-Identifier: GPL-3.0-or-later
// The two-camera plan as a map: the ground in km around the middle of the
// two stations (an azimuthal equal-area map, north up at its centre), the
// land of Japan, both stations and where they point, each camera's
// footprint at every height (drawn over the ground point below it), the
// overlap at the middle height filled with the crossing-angle colours (the
// scale of the mode-22 map) when a radiant is given, a scale bar, north,
// and the inputs with each height's figures.
#pragma once

#include "chart/drawing.h"
#include "chart/style.h"
#include "qtv/formats/camera_plan_formats.h"

namespace chart {

// How the plan looks: the screen theme (light on dark) or print (dark on a
// pale map), and the language of the picture's own words.
struct CameraChartStyle {
  Theme theme = Theme::screen;
  Language language = Language::en;
};

Drawing camera_chart(const qtv::formats::CameraPlanReport& report,
                     const CameraChartStyle& style = {});

}  // namespace chart
