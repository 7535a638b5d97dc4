#pragma once

#include "platform/KeyRefusals.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

// Every key refusal the program signals while it stands: the box each one named, and whether that
// box showed the refusal's mark as it was signalled.
class KeyRefusalSpy {
public:
    KeyRefusalSpy()
    {
        connection_ = QObject::connect(&KeyRefusals::Instance(), &KeyRefusals::Refused, [this](QWidget* box) {
            boxes_.emplace_back(box);
            allMarked_ = allMarked_ && KeyRefusals::Marked(box);
        });
    }
    ~KeyRefusalSpy() { QObject::disconnect(connection_); }
    KeyRefusalSpy(const KeyRefusalSpy&) = delete;
    KeyRefusalSpy& operator=(const KeyRefusalSpy&) = delete;

    int Count() const { return int(boxes_.size()); }
    // The box the last refusal named.
    QWidget* Last() const { return boxes_.empty() ? nullptr : boxes_.back().data(); }
    bool AllMarked() const { return allMarked_; }
    void Clear()
    {
        boxes_.clear();
        allMarked_ = true;
    }

private:
    QMetaObject::Connection connection_;
    std::vector<QPointer<QWidget>> boxes_;
    bool allMarked_ = true;
};
