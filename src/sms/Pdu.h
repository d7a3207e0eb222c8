#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The PDU-mode text of SMS as the modem takes and gives it: every message
// leaves in UCS2 (long texts as concatenated parts), and incoming messages
// and delivery reports are read in 7-bit or UCS2.
namespace sms::pdu
{

// Characters of a text as a message counts them: UTF-16 units, so a Chinese
// character counts 1 and one outside the basic plane 2.
int CountChars(const QString& text);
// Where the part that starts at `from` ends: 67 units on, one less when the
// cut would fall inside a surrogate pair.
int ChunkEnd(const QString& text, int from);
// The parts a text goes in: one up to 70 units, else parts of 67.
QStringList splitParts(const QString& text);

// Each UTF-16 unit as four upper-case hex digits, big-endian.
QString TextToUCS2Hex(const QString& text);
// The reverse; blanks are ignored, and a length that is not a multiple of
// four (or a non-hex digit) gives an empty text.
QString UCS2HexToText(const QString& hex);
// Pairs of hex digits as bytes; nullopt for an odd length or a non-hex digit.
std::optional<QByteArray> HexToBytes(const QString& hex);
// Digits pair by pair swapped, an "F" appended to an odd count.
QString SwapSemiOctets(const QString& digits);
// `septets` 7-bit characters packed in `bytes`, read through the default
// alphabet and its escape table, the first `skip` septets left out (the
// header and its fill bits).
QString Unpack7Bit(const QByteArray& bytes, int septets, int skip = 0);
// One octet of reference for the parts of a long text, as two hex digits.
QString RandomReference();

// A number the modem may be given: digits with an optional leading "+",
// 11 to 20 digits in all.
bool isDialable(const QString& number);
// The destination address of a dialable number: an 11-digit mobile number
// goes as the international "86" + number, a "+" number as typed, other
// digits as a national number.
QString destinationField(const QString& number);
// A number as the driver reports it: 13 digits beginning "86" lose the prefix.
QString shownNumber(const QString& digits);

// One SMS-SUBMIT ready for "AT+CMGS=": the PDU as hex (its centre field
// empty, so the modem's own centre is used) and the length the command names.
struct Submit {
    QString pduHex;
    int tpduOctets = 0;
};
// Part `index` (1-based) of `count`; a single part carries no header.
Submit submitPart(const QString& number, const QString& partText, int index, int count,
                  const QString& reference);

// An incoming message (SMS-DELIVER).
struct Deliver {
    QString center;
    QString phone;
    QString text;
    QString time; // "yy/mm/dd hh:nn:ss"
};
// A delivery report (SMS-STATUS-REPORT).
struct StatusReport {
    QString center;
    QString recipient;
    QString centreTime;    // "yy-mm-dd hh:nn:ss", when the centre took the message
    QString dischargeTime; // "yy-mm-dd hh:nn:ss", when it reached the recipient
};

// Told by the message-type bits of the first octet after the centre field.
bool isStatusReport(const QString& pduHex);
// nullopt when the PDU is too short or malformed.
std::optional<Deliver> DecodeDeliverPDU(const QString& pduHex);
std::optional<StatusReport> DecodeStatusReport(const QString& pduHex);

} // namespace sms::pdu
