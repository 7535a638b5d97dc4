#include "platform/DataCombo.h"

#include "platform/Dialogs.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStringListModel>

DataCombo::DataCombo(QWidget* parent)
    : QComboBox(parent)
    , list_(new QStringListModel(this))
{
    // A plain list model: a list of tens of thousands of lots fills at once.
    setModel(list_);
    setEditable(true);
    // Enter keeps the typed text out of the list: the list is the query's alone.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(15);
    if (QCompleter* c = completer()) {
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setCompletionMode(QCompleter::InlineCompletion);
    }
}

void DataCombo::SetRowSource(const Database& db, const QString& sql, const std::vector<Value>& params)
{
    QStringList entries;
    Statement st = db.Prepare(sql);
    for (int i = 0; i < int(params.size()); ++i)
        st.Bind(i + 1, params[size_t(i)]);
    while (st.Step())
        entries << st.Column(0).ToText();
    SetList(entries);
}

void DataCombo::SetList(const QStringList& entries)
{
    const QString text = currentText();
    const QSignalBlocker block(this);
    list_->setStringList(entries);
    setCurrentIndex(-1);
    setEditText(text);
}

QStringList DataCombo::List() const
{
    return list_->stringList();
}

void DataCombo::SetText(const QString& text)
{
    setCurrentIndex(findText(text, Qt::MatchFixedString));
    setEditText(text);
}

bool DataCombo::MatchedWithList() const
{
    const QString text = currentText();
    return text.isEmpty() || findText(text, Qt::MatchFixedString) >= 0;
}

void DataCombo::SetLeaveCheck(const QString& message, const QString& title)
{
    leaveMessage_ = message;
    leaveTitle_ = title;
}

void DataCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Another window taking the keys (a box shown, the list dropped down) is not leaving.
    const Qt::FocusReason reason = event->reason();
    if (checking_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !isVisible()
        || !isEnabled())
        return;
    if (CheckMatched())
        Q_EMIT Left();
}

bool DataCombo::CheckMatched()
{
    if (MatchedWithList())
        return true;
    if (leaveMessage_.isEmpty())
        return false;
    checking_ = true;
    MsgBox(leaveMessage_, MsgButtons::Ok, MsgIcon::Information, leaveTitle_);
    setFocus(Qt::OtherFocusReason);
    checking_ = false;
    return false;
}
