// The ready-made widgets in one include: style settings, panels and labels,
// buttons, zoom animations and pop-up frames.
#pragma once

#include "toolkit/buttons.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/popups.hpp"
#include "toolkit/widget_style.hpp"
#include "toolkit/zoom_effects.hpp"
