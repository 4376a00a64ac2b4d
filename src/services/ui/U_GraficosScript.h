#pragma once

#include "script/Value.h"

#include <functional>
#include <memory>

class QWidget;

namespace script { class Interpreter; }

// The graphics classes of the scripts' global unit on QImage and QPainter: TFont, TPen, TBrush,
// TCanvas, TBitmap, TPicture, TRect (and the function Rect), the TColor, font style, pen, brush,
// shape and bevel constants; and the picture controls TImage, TPaintBox, TShape and TBevel. A
// bitmap draws without a screen; the controls, like the other controls, need one.
namespace services {

// `restringido` answers whether files are out of reach (LoadFromFile and SaveToFile refuse then).
void RegistrarGraficosScript(script::Interpreter& in, std::function<bool()> restringido);

// Font and Color of a form's controls: a TFont read from the widget whose changes go to it, the
// assignment of a whole TFont, and the control's TColor (its background).
std::shared_ptr<script::Object> FuenteDeControlScript(QWidget* w);
void AsignarFuenteControlScript(QWidget* w, const script::Value& fuente);
long long ColorDeControlScript(QWidget* w);
void FijarColorControlScript(QWidget* w, long long color);

} // namespace services
