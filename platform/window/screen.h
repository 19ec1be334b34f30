// Screen resolution. Layout works at a logical DPI, 96 on every screen since
// Qt's device pixel ratio takes care of dense screens; the environment
// variable SORVELA_DPI (a positive whole number) overrides it so the scale
// paths can be tried on any screen.
#pragma once

namespace plat {

// The DPI the whole program assumes: 96, or the override.
int systemDpi();

}  // namespace plat
