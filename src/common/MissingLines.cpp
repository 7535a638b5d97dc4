#include "common/MissingLines.h"

#include "common/FormHelpers.h"
#include "common/GuardedSlots.h"
#include "common/WindowParts.h"
#include "db/DatabaseFaults.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Money.h"
#include "report/ReportValue.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <algorithm>

namespace {

MessageRequest NotReadBox(const QString& text, const QString& title)
{
    MessageRequest box;
    box.Text = text;
    box.Title = title;
    box.Icon = MsgIcon::Critical;
    return box;
}

} // namespace

const QString MissingLines::NotRead = QStringLiteral("The Lines Were Not Read");
const QString MissingLines::Refusal
    = QStringLiteral("The Lines Were Not Read. Please Read Them Again First...");

MissingLines::MissingLines(QWidget* form, std::function<void()> readAgain)
    : QFrame(form)
    , form_(form)
    , readAgain_(std::move(readAgain))
{
    setObjectName(QStringLiteral("fraMissingLines"));
    setFrameShape(QFrame::StyledPanel);
    // Where the lines would stand, in the colours of a warning: an empty grid below it is never
    // taken for an account or a period without lines.
    setAutoFillBackground(true);
    QPalette warning = palette();
    warning.setColor(QPalette::Window, QColor(255, 236, 179));
    warning.setColor(QPalette::WindowText, QColor(120, 40, 0));
    setPalette(warning);
    lblMissing = Named(new QLabel(this), "lblMissing");
    lblMissing->setWordWrap(true);
    cmdReadAgain = EnterButton(this, QStringLiteral("&Read Again"), "cmdReadAgain");
    auto* row = new QHBoxLayout(this);
    row->addWidget(lblMissing, 1);
    row->addWidget(cmdReadAgain);
    Connect(cmdReadAgain, &QPushButton::clicked, this, [this] {
        if (readAgain_)
            readAgain_();
    });
    Clear();
}

bool MissingLines::Read(const QString& title, const std::function<void()>& read)
{
    try {
        read();
    } catch (const DbError& e) {
        NotReadBecause(DatabaseFaults::BoxFor(e, DatabaseFaults::Told(e, NotRead), title),
            DatabaseFaults::Reason(DatabaseFaults::CauseOf(e)));
        ReadAgainOncePassed(e);
        return false;
    } catch (const ReportError& e) {
        NotReadBecause(NotReadBox(e.Message(), title), e.Message());
        return false;
    } catch (const MoneyRangeError& e) {
        NotReadBecause(NotReadBox(e.Message(), title), e.Message());
        return false;
    }
    Clear();
    return true;
}

void MissingLines::Failed(const QString& title, const DbError& e)
{
    Dialogs().Message(DatabaseFaults::BoxFor(e, DatabaseFaults::Told(e, NotRead), title));
    Tell(DatabaseFaults::Reason(DatabaseFaults::CauseOf(e)));
    ReadAgainOncePassed(e);
}

void MissingLines::ReadAgainOncePassed(const DbError& e)
{
    // The lock that kept the lines out has gone (its box went by itself): they are read again,
    // as Read Again does, once the step that failed is over.
    if (!missing_ || !readAgain_ || !DatabaseFaults::Passed(e))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (missing_ && readAgain_)
                Guarded(this, readAgain_);
        },
        Qt::QueuedConnection);
}

void MissingLines::NotReadBecause(const MessageRequest& box, const QString& why)
{
    Dialogs().Message(box);
    // Not among the loaded windows yet: its load is running. What it would show without its
    // lines is not what it shows, so it does not open.
    const std::vector<QWidget*> loaded = Forms::Loaded();
    if (Forms::Loading() && std::find(loaded.begin(), loaded.end(), form_) == loaded.end())
        throw WindowNotOpened();
    Tell(why);
}

void MissingLines::Tell(const QString& why)
{
    missing_ = true;
    // Its access key one no other button of the window uses ("&Reports" beside it).
    QSet<QChar> taken;
    for (const QAbstractButton* b : form_->findChildren<QAbstractButton*>())
        if (b != cmdReadAgain && b->isVisibleTo(form_))
            if (const QKeySequence key = QKeySequence::mnemonic(b->text()); !key.isEmpty())
                taken.insert(QKeySequence(key[0].key()).toString().at(0).toUpper());
    const QString caption = QStringLiteral("Read Again");
    qsizetype at = 0;
    while (at < caption.size() && (caption[at] == u' ' || taken.contains(caption[at].toUpper())))
        ++at;
    cmdReadAgain->setText(at < caption.size() ? QString(caption).insert(at, u'&') : caption);
    cmdReadAgain->setFocusPolicy(Qt::StrongFocus);
    lblMissing->setText(
        why.isEmpty() ? QString(NotRead + u'.') : QString(NotRead + QStringLiteral(": ") + why));
    show();
}

void MissingLines::Clear()
{
    missing_ = false;
    lblMissing->clear();
    // Hidden, it is no place for the keys: a window shown gives them to its first control.
    cmdReadAgain->setFocusPolicy(Qt::NoFocus);
    hide();
}

bool MissingLines::Allow(const QString& title) const
{
    if (!missing_)
        return true;
    MsgBox(Refusal, MsgButtons::Ok, MsgIcon::Information, title);
    return false;
}
