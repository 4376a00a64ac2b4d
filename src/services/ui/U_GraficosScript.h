#pragma once

#include <functional>

namespace script { class Interpreter; }

// The graphics classes of the scripts' global unit on QImage and QPainter: TFont, TPen, TBrush,
// TCanvas, TBitmap, TPicture, TRect (and the function Rect), the TColor, font style, pen, brush,
// shape and bevel constants; and the picture controls TImage, TPaintBox, TShape and TBevel. A
// bitmap draws without a screen; the controls, like the other controls, need one.
namespace services {

// `restringido` answers whether files are out of reach (LoadFromFile and SaveToFile refuse then).
void RegistrarGraficosScript(script::Interpreter& in, std::function<bool()> restringido);

} // namespace services
