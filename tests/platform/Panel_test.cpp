// The panel base: colour values, filling children inside the frames, system bevel colours, clicks.
#include "platform/Panel.h"

#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

TEST(Colors, PlainAndSystemValues)
{
    EXPECT_EQ(ColorToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(ColorToQColor(0x02FF8040), QColor(0x40, 0x80, 0xFF)); // the top byte is ignored
    EXPECT_EQ(QColorToColor(QColor(0x40, 0x80, 0xFF)), 0x00FF8040);
    const QPalette pal = QGuiApplication::palette();
    EXPECT_EQ(ColorToQColor(clBtnHighlight), pal.color(QPalette::Light));
    EXPECT_EQ(ColorToQColor(clBtnShadow), pal.color(QPalette::Dark));
    EXPECT_EQ(ColorToQColor(clBtnFace), pal.color(QPalette::Button));
    EXPECT_TRUE(IsSystemColor(clWindowText));
    EXPECT_FALSE(IsSystemColor(clYellow));
}

TEST(TPanel, FillingChildrenLieInsideBorderAndBevels)
{
    TPanel p;
    p.resize(100, 50);
    p.show(); // a hidden widget hears of its new size only when shown
    QWidget* child = new QWidget(&p);
    p.AlignClient(child);
    EXPECT_EQ(child->geometry(), QRect(1, 1, 98, 48)); // the default raised bevel of 1

    p.SetBevelWidth(5);
    EXPECT_EQ(child->geometry(), QRect(5, 5, 90, 40));
    p.SetBevelWidth(0); // no frame at all
    EXPECT_EQ(child->geometry(), QRect(0, 0, 100, 50));
    p.SetBevelWidth(5);
    p.SetBevelOuter(TBevelCut::bvNone);
    EXPECT_EQ(child->geometry(), QRect(0, 0, 100, 50)); // turning the bevel off covers the frame
    p.SetBevelOuter(TBevelCut::bvRaised);
    p.SetBorderWidth(2);
    p.SetBevelInner(TBevelCut::bvLowered);
    EXPECT_EQ(child->geometry(), QRect(12, 12, 76, 26));
    p.SetBorderStyle(TBorderStyle::bsSingle);
    EXPECT_EQ(child->geometry(), QRect(13, 13, 74, 24));
    p.resize(20, 20); // frames wider than the panel leave the child empty, not negative
    EXPECT_EQ(child->size(), QSize(0, 0));
}

TEST(TPanel, BaseBevelUsesTheSystemColours)
{
    TPanel p;
    p.resize(10, 10);
    p.SetColor(clBlack);
    const QImage shot = p.grab().toImage();
    const QPalette pal = QGuiApplication::palette();
    EXPECT_EQ(shot.pixel(0, 0), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(shot.pixel(9, 9), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(shot.pixel(5, 5), QColor(Qt::black).rgb());

    p.SetBorderStyle(TBorderStyle::bsSingle);
    const QImage framed = p.grab().toImage();
    EXPECT_EQ(framed.pixel(0, 0), QColor(Qt::black).rgb());
    EXPECT_EQ(framed.pixel(1, 1), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(framed.pixel(8, 8), pal.color(QPalette::Dark).rgb());
}

TEST(TPanel, ClickIsAPressAndReleaseInside)
{
    TPanel p;
    p.resize(40, 40);
    p.show();
    QSignalSpy clicks(&p, &TPanel::clicked);
    QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&p, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&p, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
}
