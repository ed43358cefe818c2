#pragma once

#include <QString>
#include <QWidget>
#include <vector>

namespace kalvino::app {

enum class MessageIcon { None, Information, Warning, Error };

struct Message {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
};

// Every message box of the program goes through this, so window tests can read what a clerk
// would see without a real modal box.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void show(QWidget* parent, const Message& message) = 0;
};

// The real, modal message boxes.
class BoxMessages : public Messages {
public:
    void show(QWidget* parent, const Message& message) override;
};

} // namespace kalvino::app
