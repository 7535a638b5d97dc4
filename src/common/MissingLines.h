#pragma once

#include "platform/Dialogs.h"

#include <QFrame>
#include <QString>
#include <functional>

class DbError;
class QLabel;
class QPushButton;

// The lines a listing window shows could not be read (a lock held at another workstation past
// the busy wait, a damaged file): the failure is told once under the window's title, and the
// window either does not open (as it loads) or says in its own area, where its lines stand, that
// they are missing, and offers to read them again. Until they are read, what would hand its lines
// over (Export, Print, Save to file) asks Allow() first and is refused in words. Hidden while the
// lines are read. A lock held elsewhere is a passing state: its box goes by itself once the
// company can be read again, and the lines are then read again as Read Again reads them.
class MissingLines : public QFrame {
    Q_OBJECT
public:
    // `readAgain` is the window's own build of its lines; Read Again runs it.
    MissingLines(QWidget* form, std::function<void()> readAgain);

    QLabel* lblMissing;
    QPushButton* cmdReadAgain;

    // Runs `read`, the window's reading of its lines: true when it read them, the note hidden. A
    // database, report or amount failure is told under `title`; as the window loads, the load
    // ends there (WindowNotOpened); afterwards the note shows and the answer is false, the
    // window then emptying what it showed.
    bool Read(const QString& title, const std::function<void()>& read);
    // The lines failed after they were bound (a page read on a thread of its own): told under
    // `title`, and the note shown.
    void Failed(const QString& title, const DbError& e);
    // The note alone, with the reason in words.
    void Tell(const QString& why);
    // The lines are read: hidden.
    void Clear();
    bool Missing() const { return missing_; }
    // Before the lines are handed over: while they are missing, the refusal under `title` and
    // false.
    bool Allow(const QString& title) const;

    static const QString NotRead; // "The Lines Were Not Read", the note's and the box's words
    static const QString Refusal;

private:
    // The failure told in its box; the window's load ends while it loads, else the note shows.
    void NotReadBecause(const MessageRequest& box, const QString& why);
    // A lock that kept the lines out and has gone since: they are read again.
    void ReadAgainOncePassed(const DbError& e);

    QWidget* form_;
    std::function<void()> readAgain_;
    bool missing_ = false;
};
