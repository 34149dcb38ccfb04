#pragma once

#include <QWidget>

// The scan lines laid over the whole boot screen: every 3 pixels from the top, a full-width line
// 1 pixel high in black at about 8 %, inside the screen's rounded outline. Mouse events pass through.
class Varredura : public QWidget {
public:
  explicit Varredura(QWidget* pai = nullptr);

protected:
  void paintEvent(QPaintEvent* e) override;
};
