#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A temporary folder of the test's own in place of the system's (TMPDIR), for the programs it
// starts and for its own calls, while this lives: what a job leaves there is seen, and nothing
// else is there.
class OwnTempFolder {
public:
    OwnTempFolder()
        : old_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder_.path()));
    }
    ~OwnTempFolder()
    {
        if (old_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", old_);
    }
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;

    QString Path() const { return folder_.path(); }
    // Everything in it, hidden files too.
    QStringList Entries() const
    {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }

private:
    QTemporaryDir folder_; // made in the system's temporary folder, before TMPDIR points here
    QByteArray old_;
};
