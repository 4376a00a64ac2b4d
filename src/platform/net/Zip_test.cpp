#include "net/Zip.h"

#include <gtest/gtest.h>

using namespace net;

TEST(NetZip, RoundTripAndRefusals)
{
    QByteArray noise(5000, Qt::Uninitialized);  // does not compress, so it spans the middle of the archive
    quint32 seed = 12345;
    for (char& c : noise)
        c = char((seed = seed * 1664525u + 1013904223u) >> 24);
    const ZipEntries entries{{"ventas.txt", "línea 1\r\n"}, {"sub/año.xml", noise}, {"vacio", {}}};
    const QByteArray archive = zipFiles(entries);
    EXPECT_TRUE(archive.startsWith("PK"));
    const ZipEntries back = unzipFiles(archive);
    ASSERT_EQ(back.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].first, entries[i].first);
        EXPECT_EQ(back[i].second, entries[i].second);
    }

    auto kindOf = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const NetError& e) {
            return e.kind();
        }
        return ErrorKind::Other;
    };
    EXPECT_EQ(kindOf([&] { unzipFiles(archive, 4000); }), ErrorKind::Limit);  // expands past the limit
    EXPECT_EQ(kindOf([] { unzipFiles("no es un zip"); }), ErrorKind::Protocol);
    for (const char* name : {"../fuera.txt", "/etc/x", "a/../../b", "C:/x"})
        EXPECT_EQ(kindOf([&] { zipFiles({{name, "x"}}); }), ErrorKind::Input) << name;

    QByteArray corrupted = archive;
    corrupted[2500] = corrupted[2500] ^ 0x55;  // inside the second entry's data
    EXPECT_EQ(kindOf([&] { unzipFiles(corrupted); }), ErrorKind::Protocol);
}
