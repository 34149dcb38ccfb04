#pragma once

class QScrollArea;
class QWidget;

// The scroll areas of the course screen: frameless, with the thin themed bars, over a background
// the content paints or lets through.

// Puts `conteudo` in `area`, resized to the area's width and to its own height (its height for
// that width when it has one); `horizontal` lets a wider content scroll sideways.
void montarRolagem(QScrollArea& area, QWidget* conteudo, bool horizontal = false);
// The content's size changed: the scroll area that holds it resizes it and its bars now.
void reajustarRolagem(QWidget& conteudo);
