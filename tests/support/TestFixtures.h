#pragma once

class QLineEdit;

#include "ScriptedDialogs.h"
#include "platform/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test starts in a temporary program folder of its own: TAKABOOKS_HOME, HOME and the XDG
// folders point into it (no test touches a user's files), program-wide state and windows are
// reset, boxes are answered by a script and the clock stands still.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString ProgramFolder() const;
    QString TempPath(const QString& name) const { return root_.filePath(name); }

    ScriptedDialogs* dialogs = nullptr;

private:
    QTemporaryDir root_;
};

// As above, with a new company "TEST" (year 1 April 2026 to 31 March 2027) made from the real
// template and open with administrator access.
class CompanyTest : public ProgramFolderTest {
protected:
    void SetUp() override;

    const Database& Db() const;
    static constexpr const char* Folder = "TEST";
};

// Opens a new company in the current program folder as the program would (minimum steps):
// folder, template copy, company-list row, connection and context.
void MakeAndOpenCompany(const QString& folder, const QString& name, const QDate& from);

// Another company of the program folder, made from the template and shown in the company list
// with a year from `from`; it is not opened.
void AddListedCompany(const QString& folder, const QString& name, const QDate& from);

// An access key presses its button at once and clicks it after a short animation; this waits
// until no button of any window is still pressed and every such click has come or been dropped,
// so the click has run (a fixed wait is too short on a loaded machine).
void WaitForAccessKeyClicks();

// The box shows the whole of its text: none of it is scrolled out of sight.
bool ShowsWholeText(const QLineEdit* box);
