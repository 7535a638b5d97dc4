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

// The rights to companies of the list other than the open one during one action: to write into
// them (a master copied into the companies of the year, a bill made in another company) or to read
// them (the multi-company reports, a bill printed from another company, opening balances called
// from last year's company). A company whose level for the work opens without a password needs
// nothing; any other is written only by one who types what opens it at Read/Write or above, and
// read only by one who types what opens it at all, or the list's Administrator password, asked
// once per company for the whole action. A company refused or passed over is named; the others
// still go.
class OtherCompanyRights {
public:
    // What is typed for the company named, or nothing when the user passes it over.
    using Ask = std::function<std::optional<QString>(const QString& companyName)>;
    enum class Work { Write, Read };

    // `ask` empty: a company that needs a password is passed over.
    OtherCompanyRights(Database list, QString openFolder, Ask ask, Work work = Work::Write);
    // Asks through the password box of the dialog service, in the words of the work.
    static Ask ByPasswordBox(Work work = Work::Write);

    // "" when the company of `folder` may be written or read, as the work asks (the open company
    // always: its own access is checked by its window); else why not, naming the company. Throws
    // DbError when the list cannot be read.
    QString Refusal(const QString& folder);

    // A company other than the open one, ready (ReadyDatabase) and opened for writing only with the
    // rights to it; throws CompanyRefused, naming it, without them. Every write into another
    // company of the list opens it here.
    Database OpenToWrite(const QString& folder);

    // The path of a company's database ready to be read (ReadyDatabase), only with the rights to
    // read it; throws CompanyRefused, naming it, without them. Every road that reads another
    // company of the list finds it here.
    QString PathToRead(const QString& folder);
    // Judges each of the folders now, asking where a password is needed, and from then on passes
    // over a company not judged without a box: asked before a fill that holds its transaction, the
    // box never stands while a company file is locked. A list that cannot be read is told by the
    // fill, with the company it left out.
    void AskFirst(const QStringList& folders);

    // The database of a company of the list (its folder name checked, the folder inside the
    // program folder), brought up to the template's structure first; throws CompanyRefused when
    // it cannot be used (made by a newer program, or held open by another program while it needs
    // the upgrade). Answers its path.
    static QString ReadyDatabase(const QString& folder);

    // The password box's title and prompt, and the refusals, in the words of the work.
    static const QString AskTitle;
    static QString Prompt(const QString& companyName, Work work = Work::Write);
    static QString PassedOver(const QString& companyName, Work work = Work::Write);
    static QString NotTallied(const QString& companyName, Work work = Work::Write);

private:
    Database list_;
    QString open_;
    Ask ask_;
    Work work_;
    std::map<QString, QString> judged_; // by folder in capitals: the verdict of this action
};
