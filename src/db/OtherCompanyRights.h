#pragma once

#include "platform/Database.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

// Thrown when a company of the list other than the open one cannot take the work at hand: no
// rights to it, its database not ready, or the row refused there. The reason is shown.
class CompanyRefused : public std::runtime_error {
public:
    explicit CompanyRefused(const QString& reason)
        : std::runtime_error(reason.toStdString())
        , reason_(reason)
    {
    }
    const QString& Reason() const { return reason_; }

private:
    QString reason_;
};

// The rights to write into companies of the list other than the open one during one action (a
// master copied into the companies of the year, a bill made in another company). A company whose
// Read/Write level opens without a password needs nothing; any other is written only by one who
// types what opens it at Read/Write or above, or the list's Administrator password, asked once per
// company for the whole action. A company refused or passed over is named; the others still go.
class OtherCompanyRights {
public:
    // What is typed for the company named, or nothing when the user passes it over.
    using Ask = std::function<std::optional<QString>(const QString& companyName)>;

    // `ask` empty: a company that needs a password is passed over.
    OtherCompanyRights(Database list, QString openFolder, Ask ask);
    // Asks through the password box of the dialog service.
    static Ask ByPasswordBox();

    // "" when the company of `folder` may be written (the open company always: its own access is
    // checked by its window); else why not, naming the company. Throws DbError when the list
    // cannot be read.
    QString Refusal(const QString& folder);

    // A company other than the open one, ready (ReadyDatabase) and opened for writing only with the
    // rights to it; throws CompanyRefused, naming it, without them. Every write into another
    // company of the list opens it here.
    Database OpenToWrite(const QString& folder);

    // The database of a company of the list (its folder name checked, the folder inside the
    // program folder), brought up to the template's structure first; throws CompanyRefused when
    // it cannot be used (made by a newer program, or held open by another program while it needs
    // the upgrade). Answers its path.
    static QString ReadyDatabase(const QString& folder);

    // The password box's title and prompt, and the refusals.
    static const QString AskTitle;
    static QString Prompt(const QString& companyName);
    static QString PassedOver(const QString& companyName);
    static QString NotTallied(const QString& companyName);

private:
    Database list_;
    QString open_;
    Ask ask_;
    std::map<QString, QString> judged_; // by folder in capitals: the verdict of this action
};
