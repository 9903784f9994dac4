#include <QTest>
class TestRenderCycle : public QObject { Q_OBJECT };
QTEST_MAIN(TestRenderCycle)
#include "tst_rendercycle.moc"
