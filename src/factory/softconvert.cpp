/*
 * Turns one Intel HEX firmware file into the catalogue's text form and reads its identity fields.
 * SoftConvert checks both paths and reads the file. It then hands the bytes to ConvertHexText,
 * which checks the records, lays them into a 64 KB buffer and reads the version, day and model
 * bytes. Only after that does SoftConvertText build the output, which WriteWholeFile stores.
 */
#include "factory/softconvert.h"

#include "factory/firmwarecatalogue.h"
#include "factory/hexrecords.h"
#include "platform/safefile.h"

#include <array>

namespace modSoftConvert {

namespace {

constexpr int32_t VersionAddress = 0x1C20;
constexpr int32_t DayAddress = 0x1C22;
constexpr int32_t ModelAddress = 0x1C24;
// Addresses no record covers read as the fill byte, as after a load.
constexpr uint8_t FillByte = 0xA5;

} // namespace

ConvertResult ConvertHexText(const QByteArray &text)
{
    const QStringList lines = HexTextLines(text);
    const HexRecords records = ReadHexRecords(lines);
    if (!records)
        return {std::nullopt, records.error};

    std::array<uint8_t, 0x10000> buffer;
    buffer.fill(FillByte);
    // ReadHexRecords has already kept every record within 0xFFFF, so each copy stays inside the
    // buffer; where records overlap, the later one wins.
    for (const HexDataRecord &record : records.records)
        std::copy(record.bytes.cbegin(), record.bytes.cend(), buffer.begin() + record.address);

    const uint8_t versionByte = buffer[VersionAddress];
    const int tens = versionByte >> 4;
    const int units = versionByte & 0x0F;
    // The version byte holds two BCD digits: 0x10 gives 10 and 0x09 gives 9, while 0x1A has a
    // units digit of 10 and is refused.
    if (tens > 9 || units > 9)
        return {std::nullopt, QStringLiteral("The version byte %1 at 0x1C20 is not two decimal digits.").arg(HexText(versionByte, 2))};
    const int32_t version = tens * 10 + units;
    // BCD allows up to 99; 0x31 reads as 31 and is refused, as the catalogue holds 0-30.
    if (version > modFlashSoft::LastVersionNumber)
        return {std::nullopt, QStringLiteral("The version %1 at 0x1C20 lies outside the catalogue's versions 0-%2.")
                                  .arg(version)
                                  .arg(modFlashSoft::LastVersionNumber)};
    // A single byte, so 0-255, of which only 100-132 fit the catalogue's rows.
    const int32_t model = buffer[ModelAddress];
    if (model < modFlashSoft::FirstModelCode || model > modFlashSoft::LastModelCode)
        return {std::nullopt, QStringLiteral("The model code %1 at 0x1C24 lies outside the catalogue's models %2-%3.")
                                  .arg(model)
                                  .arg(modFlashSoft::FirstModelCode)
                                  .arg(modFlashSoft::LastModelCode)};

    SoftConversion conversion;
    // Searched among 5001 lines here, more than the catalogue's 3501; without an identity line
    // this box stays empty while the fields read from the buffer are still filled.
    conversion.txtSoftSpe = modFlashSoft::SoftIdCodeText(lines, IdentitySearchLines).value_or(QString());
    conversion.txtSoftVersion = QString::number(version);
    conversion.txtSoftDay = QString::number(buffer[DayAddress]);
    conversion.txtSoftCode = QString::number(model);
    conversion.model = model;
    conversion.version = version;
    // endLine indexes the split lines with blanks counted, so blank lines before the end record
    // stay as empty entries.
    conversion.lines.reserve(records.endLine + 1);
    for (qsizetype i = 0; i <= records.endLine; ++i)
        conversion.lines.append(lines[i].trimmed());
    return {conversion, QString()};
}

QByteArray SoftConvertText(const SoftConversion &conversion, const QString &modelName)
{
    const QString code = conversion.txtSoftCode;
    const QString ver = conversion.txtSoftVersion;
    auto header = [&](const char *part) {
        // For the model name "QN52", code "131" and version "10", the first header reads "Function
        // FlashSoft_QN52_131_10H_1000()=###".
        return QStringLiteral("Function FlashSoft_%1_%2_%3H_%4()=###\n").arg(modelName, code, ver, QLatin1String(part));
    };
    QString text = QStringLiteral("[SoftConvert]\n");
    text += header("1000");
    for (qsizetype i = 0; i < conversion.lines.size(); ++i) {
        if (i == FirstProcedureLastLine + 1)
            text += header("1001");
        text += QStringLiteral("gstrFlashSoft(%1, %2, %3) = \"%4\"\n").arg(code, ver).arg(i).arg(conversion.lines[i]);
        if (i == FirstProcedureLastLine)
            text += QStringLiteral("End Function=###\n");
    }
    text += QStringLiteral("End Function###=###\n");
    return text.toUtf8();
}

SoftConvertOutcome SoftConvert(const QString &inputPath, const QString &outputPath)
{
    SoftConvertOutcome outcome;
    // Blank paths are refused before either file is touched.
    if (inputPath.trimmed().isEmpty()) {
        outcome.error = QStringLiteral("No HEX file is chosen.");
        return outcome;
    }
    if (outputPath.trimmed().isEmpty()) {
        outcome.error = QStringLiteral("No file to save to is given.");
        return outcome;
    }
    // Writing over the file being converted would lose the firmware. The files are compared as
    // the system resolves both paths, so no link or ".." can hide the input.
    if (safefile::sameFile(inputPath, outputPath)) {
        outcome.error = outputPath + QStringLiteral(": the HEX file being converted, not a file to save to");
        return outcome;
    }
    // ReadHexFile fills outcome.error itself when it refuses.
    const std::optional<QByteArray> text = ReadHexFile(inputPath, &outcome.error);
    if (!text)
        return outcome;
    ConvertResult converted = ConvertHexText(*text);
    if (!converted) {
        outcome.error = inputPath + QStringLiteral(": ") + converted.error;
        return outcome;
    }
    // The conversion is kept even when the write below fails, so the window can still show the
    // four boxes.
    outcome.conversion = std::move(converted.conversion);
    // This is empty when the catalogue has no name for this model or InitFlashSoftTbl has not run,
    // and the text is then built with an empty name.
    const QString modelName = modFlashSoft::FlashSoftTbl(outcome.conversion->model, modFlashSoft::NameColumn);
    QString why;
    outcome.written = WriteWholeFile(outputPath, SoftConvertText(*outcome.conversion, modelName), &why);
    if (!outcome.written)
        outcome.error = QStringLiteral("cannot save ") + why;
    return outcome;
}

} // namespace modSoftConvert
