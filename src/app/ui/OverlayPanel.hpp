#pragma once

#include <QAbstractButton>
#include <QGroupBox>

namespace kalvino::app {

// A panel that lies in front of a window's fields (the setup and print panels): hidden until
// shown, kept centred on its window.
class OverlayPanel : public QGroupBox {
    Q_OBJECT
public:
    OverlayPanel(const QString& caption, QWidget* window);

    void showInFront();

    // Enter and Escape while the panel is in front: what its default button and its way out do.
    // False when the panel has neither, so the window handles the key as usual.
    virtual bool accept();
    virtual bool cancel();
    // The button Escape presses while the panel is in front (its "&OK" or "&Cancel").
    void setWayOut(QAbstractButton* button) { wayOut_ = button; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centre();

    QAbstractButton* wayOut_ = nullptr;
};

} // namespace kalvino::app
