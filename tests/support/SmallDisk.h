#pragma once

#include <QMap>
#include <QString>

// A test's work on a disk that fills: the test binary runs the test again, in a process that sees
// a small file system (some kilobytes) mounted over a folder, through the small_disk program.
// The test's body runs both ways: inside, it does the work on the small disk and tells what it
// found (Tell); outside, Run answers what the inside told, and the test checks it.
//
//     if (SmallDisk::Inside()) { ...work in SmallDisk::Folder()...; SmallDisk::Tell("left", ...); return; }
//     const SmallDisk::Told told = SmallDisk::Run(512);
//
// Such a test starts a program: its suite's name ends in StartingAProgram, so that under the
// thread sanitizer it runs in a process of its own (Run fails it there otherwise).
namespace SmallDisk {

// True in the run on the small disk.
bool Inside();
// Inside: the folder the small disk is mounted over.
QString Folder();
// Inside: fills the small disk with a file of its own until only `room` bytes are free.
void Fill(qint64 room);
// Inside: one thing found, for the outside to check.
void Tell(const QString& key, const QString& value);

struct Told {
    bool Ran = false; // false: this system gives no small disk (Why says why); the test skips
    QString Why;
    QMap<QString, QString> Facts;
};
// Outside: runs the current test again on a small disk of `kilobytes` and answers what it told.
// A failure inside fails the test here.
Told Run(int kilobytes);

} // namespace SmallDisk
