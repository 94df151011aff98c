// Tests of the compound-file container, read back by following its own allocation tables.
#include <gtest/gtest.h>

#include <QtEndian>

#include "data/export/compound_file.h"

namespace {

quint32 u32At(const QByteArray& b, qint64 at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// A reader of version-3 compound files: collects the FAT through the header's DIFAT and the
// DIFAT sector chain, then follows the directory's chain and the stream's chain.
struct CompoundReader {
    QByteArray file;
    std::vector<quint32> fat;

    qint64 sectorOffset(quint32 sector) const { return 512 + qint64(sector) * 512; }

    void readFat() {
        const quint32 fatSectors = u32At(file, 44);
        std::vector<quint32> fatList;
        for (int i = 0; i < 109 && fatList.size() < fatSectors; ++i)
            fatList.push_back(u32At(file, 76 + 4 * i));
        quint32 difat = u32At(file, 68);
        for (quint32 n = 0; n < u32At(file, 72); ++n) {
            for (int i = 0; i < 127 && fatList.size() < fatSectors; ++i)
                fatList.push_back(u32At(file, sectorOffset(difat) + 4 * i));
            difat = u32At(file, sectorOffset(difat) + 508);
        }
        ASSERT_EQ(difat, 0xFFFFFFFEu) << "DIFAT chain ends";
        for (quint32 s : fatList)
            for (int i = 0; i < 128; ++i) fat.push_back(u32At(file, sectorOffset(s) + 4 * i));
    }

    QByteArray chain(quint32 start, qint64 size) const {
        QByteArray out;
        for (quint32 s = start; s != 0xFFFFFFFE; s = fat.at(s)) {
            out += file.mid(sectorOffset(s), 512);
            if (out.size() > file.size()) break;  // a loop in the chain
        }
        return size < 0 ? out : out.left(size);
    }
};

class CompoundFile : public ::testing::TestWithParam<int> {};

TEST_P(CompoundFile, StreamReadsBackThroughFatAndDirectory) {
    QByteArray stream(GetParam(), '\0');
    for (int i = 0; i < stream.size(); ++i) stream[i] = char((i * 7 + i / 511) & 0xFF);

    CompoundReader r{data::compoundFile("Workbook", stream), {}};
    ASSERT_EQ(r.file.left(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
    ASSERT_EQ((r.file.size() - 512) % 512, 0);
    r.readFat();
    ASSERT_FALSE(HasFatalFailure());
    // Every sector of the file is described by the FAT.
    ASSERT_GE(r.fat.size() * 512, size_t(r.file.size() - 512));

    const QByteArray dir = r.chain(u32At(r.file, 48), -1);
    ASSERT_GE(dir.size(), 256);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData()), 10),
              "Root Entry");
    EXPECT_EQ(dir[66], char(5));
    EXPECT_EQ(u32At(dir, 76), 1u) << "the root's child is the stream";
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + 128), 8),
              "Workbook");
    EXPECT_EQ(dir[128 + 66], char(2));
    const quint32 size = u32At(dir, 128 + 120);
    EXPECT_GE(size, 4096u) << "no stream is small enough to need the mini stream";

    const QByteArray back = r.chain(u32At(dir, 128 + 116), size);
    EXPECT_EQ(back.left(stream.size()), stream);
    EXPECT_EQ(back.mid(stream.size()), QByteArray(back.size() - stream.size(), '\0'));
}

// Sizes: below the mini-stream cutoff, one byte past a sector, and past the 109 FAT sectors
// the header can list (about 7 MB), which needs DIFAT sectors.
INSTANTIATE_TEST_SUITE_P(Sizes, CompoundFile, ::testing::Values(100, 70000, 9 * 1024 * 1024 + 3));

}  // namespace
