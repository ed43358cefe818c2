#pragma once

#include <QProxyStyle>

namespace kalvino::app {

// The program's style: the desktop's own, except that the standard icons a widget takes when it is
// built (the menu bar's overflow arrow, a child window's system menu) are read from the style only
// when first drawn. Most are never drawn, and reading the first of them loads every image format
// plugin installed, all before the main window can show.
class DeferredIconStyle : public QProxyStyle {
public:
    // The style of that name, as QStyleFactory makes it.
    explicit DeferredIconStyle(const QString& baseStyleName);

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace kalvino::app
