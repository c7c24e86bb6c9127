/*
 * Tests SoftConvert, which reads an Intel HEX file, takes the identity bytes at 0x1C20, and writes
 * every line as a gstrFlashSoft entry inside two fill procedures of a text file. ConvertHexText
 * checks the text and parses it into a conversion holding the shown identity values, and
 * SoftConvertText renders that with the catalogue name. SoftConvert ties reading, checking and
 * writing together, reporting whether it wrote, the conversion, and an error. The fixture fills
 * the catalogue first, since headers take the model name from it, and empties it afterwards. The
 * tests pin the procedure split, refusal of bad input before any write, and refusal of outputs
 * that are the input itself, not regular files, or files the program keeps.
 */
#include "factory/softconvert.h"
#include "factory/hexrecords.h"

#include "factory/firmwarecatalogue.h"
#include "factory/hextext.h"
#include "platform/datafolderenvironment.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

using namespace modSoftConvert;

namespace {

// The image in the program's resources. Its entries must equal the catalogue's model 131, version
// 10 line for line.
const QString ShippedImage = QStringLiteral(":/resources/firmware_131_10.hex");

class SoftConverter : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed temporary folder stops the test before anything is written.
        ASSERT_TRUE(folder.isValid());
        // Fills the catalogue so headers can look up a model's name, for example QN52 for 131.
        modFlashSoft::InitFlashSoftTbl();
    }
    void TearDown() override
    {
        // Empties what SetUp filled, so the next test starts from an unfilled catalogue.
        modFlashSoft::FlashSoftTbl = modFlashSoft::CatalogueTable{};
        modFlashSoft::FlashSoftCode = modFlashSoft::CatalogueTable{};
        modFlashSoft::FlashSoftTblFilled = false;
    }

    QString Path(const QString &name) const { return folder.filePath(name); }

    // Writes the bytes under the temporary folder and returns the full path for use as input. A
    // failed open is reported, but the path is still returned.
    QString WriteInput(const QString &name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Splits on LF only and expects a final empty piece, so every line of the output must end with
    // a line end. A file that cannot be opened gives no lines.
    static QStringList FileLines(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        EXPECT_EQ(lines.takeLast(), QString()) << "the file ends with a line end";
        return lines;
    }

    // For example, Entry(131, 10, 0, line) gives gstrFlashSoft(131, 10, 0) = "line", where the
    // index counts image lines from zero.
    static QString Entry(int code, int version, qsizetype i, const QString &line)
    {
        return QStringLiteral("gstrFlashSoft(%1, %2, %3) = \"%4\"").arg(code).arg(version).arg(i).arg(line);
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(SoftConverter, ShippedImageBecomesTheTwoFillProceduresLineForLine)
{
    const QString output = Path(QStringLiteral("SoftConvert.txt"));
    // Converting from a resource path shows the input may be a Qt resource as well as a file on
    // disk.
    const SoftConvertOutcome outcome = SoftConvert(ShippedImage, output);
    ASSERT_TRUE(outcome.written) << outcome.error.toStdString();
    ASSERT_TRUE(outcome.conversion);
    EXPECT_EQ(outcome.conversion->txtSoftSpe, QStringLiteral("10950F6883"));
    EXPECT_EQ(outcome.conversion->txtSoftVersion, QStringLiteral("10"));
    EXPECT_EQ(outcome.conversion->txtSoftDay, QStringLiteral("15"));
    EXPECT_EQ(outcome.conversion->txtSoftCode, QStringLiteral("131"));

    const QStringList &image = modFlashSoft::gstrFlashSoft(131, 10);
    ASSERT_EQ(image.size(), 3792);
    const QStringList lines = FileLines(output);
    // 3797 lines are the 3792 entries plus the section header, two procedure headers, the first
    // procedure's closing line and the final closing line.
    ASSERT_EQ(lines.size(), 3797);
    EXPECT_EQ(lines[0], QStringLiteral("[SoftConvert]"));
    EXPECT_EQ(lines[1], QStringLiteral("Function FlashSoft_QN52_131_10H_1000()=###"));
    // The first procedure holds indexes 0 to 2000, which is 2001 entries.
    for (qsizetype i = 0; i <= 2000; ++i)
        ASSERT_EQ(lines[2 + i], Entry(131, 10, i, image[i])) << "file line " << 3 + i;
    EXPECT_EQ(lines[2003], QStringLiteral("End Function=###"));
    EXPECT_EQ(lines[2004], QStringLiteral("Function FlashSoft_QN52_131_10H_1001()=###"));
    // The second procedure continues from index 2001, so entry numbers keep matching image line
    // numbers across the split.
    for (qsizetype i = 2001; i <= 3791; ++i)
        ASSERT_EQ(lines[2005 + i - 2001], Entry(131, 10, i, image[i])) << "file line " << 2006 + i - 2001;
    EXPECT_EQ(lines[3795], QStringLiteral("gstrFlashSoft(131, 10, 3791) = \":00000001FF\""));
    EXPECT_EQ(lines[3796], QStringLiteral("End Function###=###"));
}

// Where the end record stands decides whether the first procedure is closed and a second begun.
TEST_F(SoftConverter, EndLinePositionDecidesTheProcedureSplit)
{
    struct Case {
        qsizetype lineCount;
        bool firstClosed;
        bool secondBegun;
    };
    // With 2001 lines the end record is index 2000, the last of the first procedure, so that
    // procedure closes and no second one begins. With 2002 lines, index 2001 opens the second. The
    // total is three fixed lines plus one per image line, plus the close and the second header
    // when present.
    const Case cases[] = {{2, false, false}, {1500, false, false}, {2000, false, false},
                          {2001, true, false}, {2002, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lineCount << " lines");
        const QStringList hex = hextext::Firmware(c.lineCount);
        const ConvertResult converted = ConvertHexText(hextext::Text(hex));
        ASSERT_TRUE(converted) << converted.error.toStdString();
        // SkipEmptyParts drops the empty piece after the final line end.
        const QStringList lines = QString::fromUtf8(SoftConvertText(*converted.conversion, QStringLiteral("QN52")))
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), 3 + c.lineCount + (c.firstClosed ? 1 : 0) + (c.secondBegun ? 1 : 0));
        EXPECT_EQ(lines.contains(QStringLiteral("End Function=###")), c.firstClosed);
        EXPECT_EQ(lines.contains(QStringLiteral("Function FlashSoft_QN52_131_10H_1001()=###")), c.secondBegun);
        EXPECT_EQ(lines.back(), QStringLiteral("End Function###=###"));
        // The end line's entry comes last, before "End Function" when that closes on it.
        EXPECT_EQ(lines[lines.size() - (c.lineCount == 2001 ? 3 : 2)], Entry(131, 10, c.lineCount - 1, hextext::End));
        if (c.firstClosed) {
            // "End Function" follows the entry of line 2000 at once.
            const qsizetype closing = lines.indexOf(QStringLiteral("End Function=###"));
            EXPECT_EQ(lines[closing - 1], Entry(131, 10, 2000, hex[2000]));
        }
    }
}

// Only the bytes at 0x1C20, 0x1C22 and 0x1C24 decide the shown numbers; the identity text comes
// from the ":101C2000" line alone.
TEST_F(SoftConverter, IdentityBoxesComeFromTheIdentityBytes)
{
    struct Case {
        const char *what;
        QStringList hex;
        const char *spe;
        const char *version;
        const char *day;
        const char *code;
    };
    // The identity bytes carried by a record that starts before 0x1C20: no ":101C2000" line.
    QByteArray shifted(16, '\0');
    // Offset 8 of a record at 0x1C18 is address 0x1C20, so the identity bytes sit in place while
    // no line starts with ":101C2000".
    shifted.replace(8, 5, QByteArray::fromHex("0995076884"));
    // The version shows the byte's hex digits without a leading zero (0x09 gives 9, 0x30 gives
    // 30), and the day and model show as decimal numbers. The identity text stays empty unless an
    // upper-case ":101C2000" line is found, as the lower-case case shows.
    std::vector<Case> cases{
        {"version byte 0x09", {hextext::Data(0x1C20, hextext::IdentityBytes(0x09, 7, 131)), hextext::End}, "0995076883", "9", "7", "131"},
        {"version byte 0x00", {hextext::Data(0x1C20, hextext::IdentityBytes(0x00, 31, 100)), hextext::End}, "00951F6864", "0", "31", "100"},
        {"version 30, model 132", {hextext::Data(0x1C20, hextext::IdentityBytes(0x30, 1, 132)), hextext::End}, "3095016884", "30", "1", "132"},
        {"no identity line", {hextext::Data(0x1C18, shifted), hextext::End}, "", "9", "7", "132"},
        {"lower case, LF", {hextext::Data(0x1C20, hextext::IdentityBytes(0x11, 2, 120)).toLower(), hextext::End}, "", "11", "2", "120"},
    };
    // The identity line is looked for in lines 0 to 5000 only.
    QStringList atLine5000(5000, hextext::Data(0x2000, QByteArray(1, '\x01')));
    // 5000 filler lines put the identity line at index 5000, the last index searched, and
    // prepending one more moves it to 5001. In both cases the boxes still fill from the bytes.
    atLine5000 << hextext::Data(0x1C20, hextext::IdentityBytes(0x10, 15, 131)) << hextext::End;
    const QStringList atLine5001 = QStringList{hextext::Data(0x2000, QByteArray(1, '\x01'))} + atLine5000;
    cases.push_back({"identity line 5000", atLine5000, "10950F6883", "10", "15", "131"});
    cases.push_back({"identity line 5001", atLine5001, "", "10", "15", "131"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // LF line ends here show that they are accepted as well as CRLF.
        const ConvertResult converted = ConvertHexText(hextext::Text(c.hex, "\n"));
        ASSERT_TRUE(converted) << converted.error.toStdString();
        EXPECT_EQ(converted.conversion->txtSoftSpe, QString::fromLatin1(c.spe));
        EXPECT_EQ(converted.conversion->txtSoftVersion, QString::fromLatin1(c.version));
        EXPECT_EQ(converted.conversion->txtSoftDay, QString::fromLatin1(c.day));
        EXPECT_EQ(converted.conversion->txtSoftCode, QString::fromLatin1(c.code));
    }
}

TEST_F(SoftConverter, ModelWithoutCatalogueNameGivesAnEmptyNameInTheHeaders)
{
    const QString output = Path(QStringLiteral("out.txt"));
    // Model 120 has no catalogue name, so nothing stands between the underscores, and version 0x09
    // shows as 9H. 2500 lines still split into two procedures.
    const QString input = WriteInput(QStringLiteral("m120.hex"), hextext::Text(hextext::Firmware(2500, 0x09, 120)));
    const SoftConvertOutcome outcome = SoftConvert(input, output);
    ASSERT_TRUE(outcome.written) << outcome.error.toStdString();
    const QStringList lines = FileLines(output);
    EXPECT_EQ(lines[1], QStringLiteral("Function FlashSoft__120_9H_1000()=###"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Function FlashSoft__120_9H_1001()=###")));
    EXPECT_EQ(lines[2], Entry(120, 9, 0, hextext::Firmware(2500, 0x09, 120)[0]));
}

// The output is written fresh and whole: a shorter file converted into it leaves no line of the
// longer one, and a line of another firmware can never survive in it.
TEST_F(SoftConverter, ShorterConversionIntoTheSameFileLeavesNoOldLine)
{
    // The longer image spans both procedures and the shorter only the first, so any leftover line
    // would stand out.
    const QString output = Path(QStringLiteral("SoftConvert.txt"));
    const QString longer = WriteInput(QStringLiteral("long.hex"), hextext::Text(hextext::Firmware(2600, 0x12)));
    const QString shorter = WriteInput(QStringLiteral("short.hex"), hextext::Text(hextext::Firmware(40, 0x11)));
    ASSERT_TRUE(SoftConvert(longer, output).written);
    const SoftConvertOutcome second = SoftConvert(shorter, output);
    ASSERT_TRUE(second.written) << second.error.toStdString();

    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must equal exactly what SoftConvertText renders for the second conversion, byte for
    // byte.
    EXPECT_EQ(file.readAll(), SoftConvertText(*second.conversion, QStringLiteral("QN52")));
    // Forty entries plus the section header, one procedure header and the final closing line.
    EXPECT_EQ(FileLines(output).size(), 3 + 40);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(SoftConverter, MissingOutputFolderIsMade)
{
    // Two missing folder levels, one with a non-ASCII name, must be created on the way.
    const QString output = Path(QStringLiteral("其它/deeper/SoftConvert.txt"));
    const SoftConvertOutcome outcome = SoftConvert(ShippedImage, output);
    EXPECT_TRUE(outcome.written) << outcome.error.toStdString();
    EXPECT_TRUE(QFile::exists(output));
}

// Each refused input is reported with its cause before anything is written: an existing output
// keeps its bytes and a missing one is not made.
TEST_F(SoftConverter, RefusedInputsWriteNothing)
{
    const QString fifo = Path(QStringLiteral("fifo.hex"));
    // A FIFO exists at its path but is not a regular file, so it must be refused by its kind.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = Path(QStringLiteral("huge.hex"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over MaxHexFileBytes; resize extends the file without writing data into it.
        ASSERT_TRUE(file.resize(MaxHexFileBytes + 1));
    }
    QStringList badSum = hextext::Firmware(10);
    badSum[3].replace(badSum[3].size() - 2, 2, QStringLiteral("00"));
    // Keeps the first nine lines and so drops the end record.
    const QStringList noEnd = hextext::Firmware(10).mid(0, 9);
    const QStringList pastTop = {hextext::Data(0x1C20, hextext::IdentityBytes(0x10, 1, 131)),
                                 hextext::Data(0xFFF8, QByteArray(16, '\x01')), hextext::End};
    QStringList notHex = hextext::Firmware(10);
    notHex[4][12] = QLatin1Char('G');

    struct Case {
        const char *what;
        QString input;
        const char *cause;
    };
    // Causes are matched as fragments of the message. Model codes 99 and 133 fall outside the
    // catalogue, while a version byte with a letter digit (0x1A) and version 45 are refused,
    // unlike 0x30 above.
    const Case cases[] = {
        {"no file chosen", QString(), "No HEX file is chosen"},
        {"missing", Path(QStringLiteral("absent.hex")), "no such file"},
        {"a folder", folder.path(), "not a regular file"},
        {"a FIFO", fifo, "not a regular file"},
        {"too large", huge, "more than the"},
        {"no end line", WriteInput(QStringLiteral("noend.hex"), hextext::Text(noEnd)), "no end record"},
        {"bad checksum", WriteInput(QStringLiteral("sum.hex"), hextext::Text(badSum)), "Line 4 has the checksum"},
        {"past 0xFFFF", WriteInput(QStringLiteral("top.hex"), hextext::Text(pastTop)), "Line 2 runs past address 0xFFFF"},
        {"not hexadecimal", WriteInput(QStringLiteral("g.hex"), hextext::Text(notHex)), "Line 5 holds a character"},
        {"model code 99", WriteInput(QStringLiteral("m99.hex"), hextext::Text(hextext::Firmware(5, 0x10, 99))), "model code 99"},
        {"model code 133", WriteInput(QStringLiteral("m133.hex"), hextext::Text(hextext::Firmware(5, 0x10, 133))), "model code 133"},
        {"no identity bytes", WriteInput(QStringLiteral("none.hex"), hextext::Text({hextext::Data(0, "AB"), hextext::End})), "version byte 0xA5"},
        {"version byte 0x1A", WriteInput(QStringLiteral("v1a.hex"), hextext::Text(hextext::Firmware(5, 0x1A))), "version byte 0x1A"},
        {"version 45", WriteInput(QStringLiteral("v45.hex"), hextext::Text(hextext::Firmware(5, 0x45))), "version 45"},
    };
    // Each case uses two outputs: one holding bytes that must survive, and one under a missing
    // folder that must not be created.
    const QString existing = Path(QStringLiteral("existing.txt"));
    const QString absent = Path(QStringLiteral("absent/SoftConvert.txt"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(existing);
        QFile before(existing);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write("kept\n");
        before.close();
        for (const QString &output : {existing, absent}) {
            const SoftConvertOutcome outcome = SoftConvert(c.input, output);
            EXPECT_FALSE(outcome.written);
            EXPECT_FALSE(outcome.conversion);
            EXPECT_TRUE(outcome.error.contains(QString::fromLatin1(c.cause))) << outcome.error.toStdString();
            // Whenever an input was chosen, the message must name its path.
            if (!c.input.isEmpty()) {
                EXPECT_TRUE(outcome.error.contains(c.input)) << outcome.error.toStdString();
            }
        }
        QFile after(existing);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), QByteArray("kept\n"));
        // After a refusal, the missing output's folder must still not exist.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(absent).path()));
    }
}

// An output that cannot be written is reported with its path and cause, after the input was
// taken, and what lay there is left alone.
TEST_F(SoftConverter, UnwritableOutputIsReportedWithPathAndCause)
{
    const QString fifo = Path(QStringLiteral("out.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString plainFile = WriteInput(QStringLiteral("plain"), "x");
    struct Case {
        const char *what;
        QString output;
        const char *cause;
    };
    // A valid five-line image, so every failure below comes from the output side.
    const QByteArray firmware = hextext::Text(hextext::Firmware(5));
    const QString input = WriteInput(QStringLiteral("input.hex"), firmware);
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("deep/inner"))));
    // A symbolic link to deep/inner. Followed by the system, inner-link/../.. climbs from
    // deep/inner to deep and then to the temporary folder, which reaches the input; cleaned as
    // text, it would name a path above that folder.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("deep/inner")), Path(QStringLiteral("inner-link"))));
    // Every message must name the output path it refuses, and the input must be recognised even
    // when reached through the link.
    const Case cases[] = {
        {"the input itself", input, "the HEX file being converted"},
        // The system climbs from where the link leads: back to the input.
        {"the input through a linked folder and ..", Path(QStringLiteral("inner-link/../../input.hex")),
         "the HEX file being converted"},
        // Tidied as text this names the input; the system cannot resolve it at all.
        {"the input through a missing folder and ..", Path(QStringLiteral("missing/../input.hex")),
         "missing does not exist, so"},
        {"a folder", folder.path(), "only a regular file is replaced"},
        {"a FIFO", fifo, "only a regular file is replaced"},
        {"below a file", plainFile + QStringLiteral("/SoftConvert.txt"), "cannot be made"},
        {"no name", QString(), "No file to save to"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SoftConvertOutcome outcome = SoftConvert(input, c.output);
        EXPECT_FALSE(outcome.written);
        EXPECT_TRUE(outcome.error.contains(QString::fromLatin1(c.cause))) << outcome.error.toStdString();
        if (!c.output.isEmpty()) {
            EXPECT_TRUE(outcome.error.contains(c.output)) << outcome.error.toStdString();
        }
    }
    // The FIFO is still a FIFO and was not replaced by a regular file.
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    // Trying to resolve "missing/.." created no folder.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("missing"))));
    QFile kept(input);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), firmware);
    QFile plain(plainFile);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), QByteArray("x"));
}

// The output path is the user's: set to a file the program reads as its own (the settings file,
// the key material, a shipped data file where a lookup reads it, a cached compiled-in copy), or
// to a folder that would stand at such a name, it is refused as a data-file save there is, and
// what lay there keeps its bytes. So is a path through a folder that does not exist and then
// "..", whichever of those files its text names once tidied: the system cannot resolve it, and no
// folder is made. An ordinary output beside them is written.
TEST_F(SoftConverter, OutputOntoAFileOfTheProgramsOwnIsRefusedAndLeftAsItWas)
{
    // The per-user data folder sits under a fake home folder, and the program's data files live
    // under it.
    const QString perUser = Path(QStringLiteral("xdg-home/radioprog")); // holds "Data"
    const QString share = Path(QStringLiteral("share/radioprog"));       // beside the program folder
    for (const QString &made : {Path(QStringLiteral("bin")), perUser, Path(QStringLiteral("xdg-system")), share})
        ASSERT_TRUE(QDir().mkpath(made));
    DataFolderEnvironment environment(Path(QStringLiteral("xdg-home")), Path(QStringLiteral("xdg-system")));
    // The fourth override is empty, yet the template is found under share beside bin, as the
    // assertion below checks.
    paths::setFolderOverrides({Path(QStringLiteral("bin")), Path(QStringLiteral("config")), perUser, {},
                               Path(QStringLiteral("cache"))});
    // Clears the folder overrides at scope exit, even when an ASSERT leaves the test early.
    struct ResetFolders {
        ~ResetFolders() { paths::setFolderOverrides({}); }
    } resetFolders;
    // The key material is placed in bin, where findResource is expected to find it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/resources/keymaterial.txt"), Path(QStringLiteral("bin/keymaterial.txt"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/resources/rodeduv.def"), share + QStringLiteral("/rodeduv.def")));
    const QString settings = paths::ensureSettingsFile();
    const QString keyMaterial = paths::findResource(QStringLiteral("keymaterial.txt"));
    // No DefRadioSet.def exists on disk, so the lookup yields a path in the cache folder, as the
    // next assertions check.
    const QString cachedDefaults = paths::findResource(QStringLiteral("DefRadioSet.def"));
    ASSERT_EQ(settings, Path(QStringLiteral("config/tarnbex.def")));
    ASSERT_EQ(keyMaterial, Path(QStringLiteral("bin/keymaterial.txt")));
    ASSERT_EQ(paths::findResource(QStringLiteral("rodeduv.def")), share + QStringLiteral("/rodeduv.def"));
    ASSERT_EQ(cachedDefaults, Path(QStringLiteral("cache/DefRadioSet.def")));
    // The template's cached copy, as a lookup without the installed one would leave it.
    const QString cachedTemplate = Path(QStringLiteral("cache/rodeduv.def"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/resources/rodeduv.def"), cachedTemplate));
    // The same file named through a folder that does not exist, then "..".
    const auto throughMissing = [](const QString &own) {
        return QFileInfo(own).path() + QStringLiteral("/missing/../") + QFileInfo(own).fileName();
    };
    // The exact cause expected for such a path, naming the missing folder three times.
    const auto unresolved = [](const QString &own) {
        const QString missing = QFileInfo(own).path() + QStringLiteral("/missing");
        return QStringLiteral("the folder %1/.. cannot be made: %1 does not exist, so %1/.. cannot be resolved").arg(missing);
    };

    const QString ownFile = QStringLiteral("it is one of the program's own files; save under another name");
    // A path under a folder that would carry the defaults file's name, so making that folder would
    // occupy the program's own file name.
    const QString inOwnFolder = Path(QStringLiteral("bin/DefRadioSet.def/SoftConvert.txt"));
    const struct {
        const char *what;
        QString output;
        QString cause;
    } cases[] = {
        {"the settings file", settings, ownFile},
        {"the key material", keyMaterial, ownFile},
        {"the defaults in the per-user data folder", perUser + QStringLiteral("/DefRadioSet.def"), ownFile},
        {"the installed template", share + QStringLiteral("/rodeduv.def"), ownFile},
        {"a cached compiled-in copy", cachedDefaults, ownFile},
        {"the settings file through a missing folder", throughMissing(settings), unresolved(settings)},
        {"the key material through a missing folder", throughMissing(keyMaterial), unresolved(keyMaterial)},
        {"the cached defaults through a missing folder", throughMissing(cachedDefaults), unresolved(cachedDefaults)},
        {"the cached template through a missing folder", throughMissing(cachedTemplate), unresolved(cachedTemplate)},
        {"a folder at the defaults' name", inOwnFolder,
         QStringLiteral("the folder %1 would stand where the program keeps one of its own files; save under another name")
             .arg(Path(QStringLiteral("bin/DefRadioSet.def")))},
    };
    // What lies at a path: its bytes, or that nothing does.
    const auto state = [](const QString &path) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
        // Tells an existing path that cannot be read as a file, such as a folder, apart from an
        // absent one.
        return QFileInfo::exists(path) ? QByteArray("something") : QByteArray("nothing");
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The file the path names once tidied as text, which the system would not reach.
        const QString tidied = QDir::cleanPath(c.output);
        const QByteArray before = state(c.output);
        const QByteArray tidiedBefore = state(tidied);
        const SoftConvertOutcome outcome = SoftConvert(ShippedImage, c.output);
        EXPECT_FALSE(outcome.written);
        // The output check comes after the input was parsed, so the conversion is still returned.
        EXPECT_TRUE(outcome.conversion) << "the input was taken";
        EXPECT_EQ(outcome.error, QStringLiteral("cannot save \"%1\": %2").arg(c.output, c.cause));
        EXPECT_EQ(state(c.output), before);
        EXPECT_EQ(state(tidied), tidiedBefore);
        // No missing folder may have been created while trying the path.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(tidied).path() + QStringLiteral("/missing")));
    }
    // The folder at the defaults' name was never created.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("bin/DefRadioSet.def"))));

    // An ordinary name in the per-user data folder, next to the program's own files, is written
    // normally.
    const QString ordinary = perUser + QStringLiteral("/Data/SoftConvert.txt");
    const SoftConvertOutcome outcome = SoftConvert(ShippedImage, ordinary);
    ASSERT_TRUE(outcome.written) << outcome.error.toStdString();
    EXPECT_EQ(state(ordinary), SoftConvertText(*outcome.conversion, QStringLiteral("QN52")));
}
