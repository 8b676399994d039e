#include "fixture.h"
#include "hostwindow.h"
#include "messages.h"
#include "qtprint.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// Bottom right, its whole frame (title bar included) 24 pixels in from the corner of a screen
// 1000 pixels high.
TEST(HostWindow, StandsInTheBottomRightCornerOfTheScreen) {
    const QRect area(0, 0, 1280, 1000);
    const QSize marco(464, 337);
    const QPoint lugar = qxhost::lugarVentana(area, marco);
    EXPECT_EQ(lugar, QPoint(792, 639));
    EXPECT_TRUE(area.contains(QRect(lugar, marco)));
}

TEST(HostWindow, StartsTheProgramsOfItsFolder) {
    QTemporaryDir bin;
    qxtest::ScriptedMessages messages;
    qxhost::HostWindow window(bin.path());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Korvalia"));

    // A program that is not installed (yet) is named in a message.
    auto* updater = window.findChild<QPushButton*>(QStringLiteral("cmdQX937UPD"));
    ASSERT_TRUE(updater);
    updater->click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last().text.contains(bin.filePath(QStringLiteral("QX937UPD"))));

    // An installed one is started in its folder, on its own.
    const QString program = bin.filePath(QStringLiteral("QX937"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch started\n");
    }
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    auto* declaracion = window.findChild<QPushButton*>(QStringLiteral("cmdQX937"));
    ASSERT_TRUE(declaracion);
    declaracion->click();
    EXPECT_EQ(messages.shown().size(), 1);
    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(bin.filePath(QStringLiteral("started"))) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(bin.filePath(QStringLiteral("started"))));
}
