#pragma once

#include <QtGlobal>

class QAbstractButton;
class QKeyEvent;
class QPainter;
class QRectF;
class QWidget;
struct Paleta;

// Where the keyboard goes on a screen. Controls (buttons, options, cards) take the focus by Tab
// only, so a click never pulls it away from the place the learner works in, such as the editor or
// the boot screen: Enter and Space there keep meaning what they meant before the click. Screens
// mark their working places; a control that is clicked, or disabled, while it holds the focus
// hands it back to the nearest visible working place instead of passing it to the next control.
namespace foco {

// Makes `controle` take the focus by Tab and Backtab only, never by a click.
void soPorTeclado(QWidget& controle);

// Marks `lugar` as a working place the keyboard returns to.
void marcarLugar(QWidget& lugar);
bool ehLugar(const QWidget& w);

// The visible, enabled working place closest to `de`: found among the descendants of the nearest
// ancestor that holds one. None when the window has no such place.
QWidget* lugarPara(const QWidget& de);

// Gives the focus that `de` holds back to its working place, or clears it when there is none.
void devolver(QWidget& de);

// A mouse press on `controle`: when a control (this one or another) holds the focus that Tab gave
// it, the keyboard goes back to the working place, so a key pressed after the click is never
// taken by a control the learner did not mean.
void aoPressionar(QWidget& controle);

// Enter (the main key or the keypad's) pressed on an enabled button clicks it, as Space does.
// Returns whether the key was taken.
bool clicarComEnter(QAbstractButton& botao, const QKeyEvent& e);

// The control holds the focus and the keyboard brought it there: its ring is drawn.
bool anelVisivel(const QWidget& controle);

// The focus ring around `corpo` (a rounded rectangle of radius `raio`): 2 pixels in `destaque`
// just outside the body, with a thin line in `superficie` just inside it so the ring stays
// visible on bodies filled with the accent colour. Needs 2 pixels of room around the body.
void pintarAnel(QPainter& pintor, const Paleta& p, const QRectF& corpo, qreal raio);

} // namespace foco
