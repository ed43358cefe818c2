#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace kalvino::app {

// The start-up tip "F1 for Help".
class frmF1 : public QWidget {
    Q_OBJECT
public:
    explicit frmF1(QWidget* parent = nullptr);

    // Shown exactly as written, the ampersand and the closing blank included.
    static const QString kTip;

    QLabel* Label1;
    QPushButton* Command1;
};

} // namespace kalvino::app
