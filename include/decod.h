// SPDX-License-Identifier: MIT
/*
 * decod.h -- decoding, text and capacity arithmetic for the byte buffers that a SATA RAID
 * adapter's management API fills (controllers, drives, disk arrays, spares, background
 * activities, events, iSCSI ports and the enclosure).
 *
 * Every function is plain C, keeps no state, allocates nothing and may be called from any number
 * of threads at once, as long as no two calls write the same caller buffer. The caller owns every
 * buffer: pointers handed back by locating functions point into the caller's API buffer; table
 * texts are constant and live as long as the library; text writers write into the caller's
 * character buffer (always the first argument), which must have the room each comment gives.
 *
 * An API buffer is a 64-byte header followed by its payload; the u32 at offset 36 is the payload
 * length, the only header field the library reads. All multi-byte fields are little-endian.
 */
#ifndef DECOD_H
#define DECOD_H

#include <stdint.h>

#if defined(_WIN32) && !defined(DECOD_STATIC)
#  if defined(DECOD_BUILDING)
#    define DECOD_API __declspec(dllexport)
#  else
#    define DECOD_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__) || defined(__clang__)
#  define DECOD_API __attribute__((visibility("default")))
#else
#  define DECOD_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Result codes ----
 * Every function that can fail returns one of these as a uint32_t; compare the whole 32 bits
 * (DECOD_E_INVALID_EVENT_LOCATION does not fit in 16). */
enum {
  DECOD_OK = 0x0000,          /* the call succeeded */
  DECOD_E_NOT_FOUND = 0x0100, /* no record matches, or none follows the offset given */
  DECOD_E_SHORT_BUFFER =
      0x0107, /* buffer size below 64 + payload length (progress and event counts) */
  DECOD_E_NOT_SUPPORTED = 0x0109, /* an IP address type that is not handled (IPv6) */
  DECOD_E_INVALID_TYPE = 0x0180,  /* an IP address type that is neither 4 nor 6 */
  DECOD_E_INVALID_PARAM =
      0x0402, /* null buffer or out-pointer, selector outside its set, bad name or text */
  DECOD_E_INVALID_BUFFER = 0x0406,      /* buffer size or payload length does not fit the layout */
  DECOD_E_UNKNOWN_KEYWORD = 0x2013,     /* text is none of the accepted names */
  DECOD_E_INVALID_BGA_RATE = 0x2030,    /* background-activity rate of 0 or above 100 */
  DECOD_E_INVALID_IP_ADDRESS = 0x2031,  /* dotted IPv4 text that does not parse */
  DECOD_E_INVALID_DATE = 0x2032,        /* date text that does not parse or is out of range */
  DECOD_E_INVALID_TIME = 0x2033,        /* time text that does not parse or is out of range */
  DECOD_E_UNKNOWN_DEBUG_LEVEL = 0x4013, /* controller debug level name not in the table */
  DECOD_E_LD_NOT_FOUND = 0x4030,        /* no logical drive information record for the ID */
  DECOD_E_PORT_NOT_FOUND = 0x4050,      /* iSCSI port settings that hold no port */
  DECOD_E_NETWORK_PORT_NOT_FOUND = 0x4051, /* no network settings record of the kind and port */
  DECOD_E_INITIATOR_NOT_FOUND = 0x4060,    /* initiator index not below the number of initiators */
  DECOD_E_LMM_ENTRY_NOT_FOUND = 0x4070,    /* LMM entry index not below the number of entries */
  DECOD_E_INVALID_DRIVE_COUNT = 0x8001, /* drive count of 0 or above 256 for automatic RAID level */
  DECOD_E_INVALID_SIZE = 0x8012,        /* the number in size text does not parse */
  DECOD_E_INVALID_WRITE_POLICY = 0x8017,      /* write policy name not recognised */
  DECOD_E_INVALID_READ_POLICY = 0x8018,       /* read policy name not recognised */
  DECOD_E_AXLE_NOT_FOUND = 0x8019,            /* an axle the logical drive does not have */
  DECOD_E_INVALID_PAGE = 0x8022,              /* physical drive settings page neither 0 nor 1 */
  DECOD_E_INVALID_EVENT_LOCATION = 0x00020001 /* event location type not 1, 2 or 4 */
};

/* ---- Controller information ----
 * Entries (u16 key, u16 length, payload starting with the u16 controller index) grouped by
 * controller. The counting and locating functions check the buffer first: a null buffer gives
 * DECOD_E_INVALID_PARAM, a size below 64 or below 64 + payload length DECOD_E_INVALID_BUFFER. */

/* Counts the controllers: runs of equal consecutive controller indices among the non-empty entries.
 */
DECOD_API uint32_t decod_getBufferCountCtrlInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                uint32_t *count);

/* Locates the head of the first entry with the key and a controller index at or above ctrlIndex. */
DECOD_API uint32_t decod_locateBufferCtrlInfo(const uint8_t *buffer, uint32_t bufferSize,
                                              uint16_t ctrlIndex, uint16_t key,
                                              const uint8_t **entry);

/* Locates the head of the entry with the key and exactly ctrlIndex (an index above 0xFFFF never
 * matches). */
DECOD_API uint32_t decod_locateBufferCtrlInfoPrecise(const uint8_t *buffer, uint32_t bufferSize,
                                                     uint32_t ctrlIndex, uint16_t key,
                                                     const uint8_t **entry);

/* ---- Status texts ---- */

/* Text of an op status code (0 to 50); any higher code reads "Unknown". */
DECOD_API const char *decod_getStringOpStatus(uint16_t opStatus);

/* The text "N/A". */
DECOD_API const char *decod_getStringNotApplicable(void);

/* The text "Not Supported". */
DECOD_API const char *decod_getStringNotSupported(void);

/* "Enabled" when the low byte of the flag is non-zero, else "Disabled". */
DECOD_API const char *decod_getStringFeatureEnable(uint8_t enabled);

/* "Yes" when the low byte of the flag is non-zero, else "No". */
DECOD_API const char *decod_getStringFeatureSupport(uint8_t supported);

/* Name of a user privilege level: None, View, Maintenance, Power or Super; never null. */
DECOD_API const char *decod_getStringUserPrivilege(uint8_t privilege);

/* ---- Capacity text and parsing ---- */

/* Writes a byte count as KB, MB, GB or TB with truncated hundredths; returns the characters
 * written. Room: 14 bytes. */
DECOD_API int32_t decod_getStringSize(char *text, uint64_t capacity);

/* Parses size text such as 100GB, 1.50TB or 512B into a byte count. */
DECOD_API uint32_t decod_getSize(const char *text, uint64_t *capacity);

/* ---- Identifiers, addresses, dates and times ---- */

/* Copies a fixed-width FRU field without its leading spaces and adds a terminating zero. Room:
 * width + 1 bytes. */
DECOD_API void decod_getStringSATAFRUInfo(char *text, const uint8_t *field, uint32_t fieldWidth);

/* Copies the 24-byte customer name field without its leading spaces. Room: 25 bytes. */
DECOD_API void decod_getStringCustName(char *text, const uint8_t *custName);

/* Copies the 16-byte customer model field without its leading spaces. Room: 17 bytes. */
DECOD_API void decod_getStringCustModel(char *text, const uint8_t *custModel);

/* Copies the 16-byte customer part number field without its leading spaces. Room: 17 bytes. */
DECOD_API void decod_getStringCustPartNo(char *text, const uint8_t *custPartNo);

/* Copies the 16-byte customer serial number field without its leading spaces. Room: 17 bytes. */
DECOD_API void decod_getStringCustSerialNo(char *text, const uint8_t *custSerialNo);

/* Copies the 8-byte customer revision field without its leading spaces. Room: 9 bytes. */
DECOD_API void decod_getStringCustRev(char *text, const uint8_t *custRev);

/* Writes an 8-byte world-wide name as xxxx-xxxx-xxxx-xxxx in lower-case hex; returns the characters
 * written (19). Room: 20 bytes. */
DECOD_API int32_t decod_getStringWWN(char *text, const uint8_t *wwn);

/* Writes a 6-byte MAC address as XX:XX:XX:XX:XX:XX in upper-case hex; returns DECOD_OK. Room: 18
 * bytes. */
DECOD_API uint32_t decod_getStringMACAddress(char *text, const uint8_t *macAddress);

/* Writes an IPv4 address in dotted decimal; IPv6 and unknown address types write nothing and fail.
 * Room: 16 bytes. */
DECOD_API uint32_t decod_getStringIPAddress(char *text, uint8_t addressType,
                                            const uint8_t *address);

/* Writes a firmware revision as major.minor.build.patch (1.02.0003.04); returns the characters
 * written. Room: 17 bytes. */
DECOD_API int32_t decod_getStringFwRevision(char *text, uint8_t major, uint8_t minor, uint8_t build,
                                            uint8_t patch);

/* Writes a date as "Jan 5, 2007", or "Month(13) 5, 2007" for a month outside 1 to 12; returns the
 * characters written. Room: 22 bytes. */
DECOD_API int32_t decod_getStringDate(char *text, uint8_t month, uint8_t day, uint16_t year);

/* Writes a time stamp (seconds since 1970, UTC) as local "hh:mm:ss" followed by its date; returns
 * the characters written. Room: 22 bytes. A stamp whose local year lies outside 0 to 9999, or that
 * the platform cannot convert, writes "Invalid time stamp". */
DECOD_API int32_t decod_getStringTime(char *text, int64_t timeStamp);

/* Writes a duration in seconds as "N hr N min N sec", leaving out parts that are 0 ("0 sec" for
 * none). Room: 25 bytes. */
DECOD_API void decod_getStringTimePeriod(char *text, uint32_t duration);

/* Parses hh:mm:ss into hour, minute and second; each consumed ':' in the text becomes a zero byte.
 */
DECOD_API uint32_t decod_retrieveTime(char *text, int32_t *hour, int32_t *minute, int32_t *second);

/* Parses year/month/day into years since 1900, month from 0 and day (month 1 to 12 and day 1 to 31
 * typed); each consumed '/' becomes a zero byte. */
DECOD_API uint32_t decod_retrieveDate(char *text, int32_t *year, int32_t *month, int32_t *day);

/* Parses dotted IPv4 text into 4 address bytes, each number taken modulo 256; each consumed '.'
 * becomes a zero byte. */
DECOD_API uint32_t decod_retrieveIPAddress(char *text, uint8_t addressType, uint8_t *address);

/* Turns hex digits, eight at a time, into 32-bit groups stored least significant byte first;
 * byteCount gets (digits + 1) / 2. */
DECOD_API uint32_t decod_getBinaryFromString(uint8_t *bytes, uint16_t *byteCount,
                                             const char *hexText, uint16_t digitCount);

/* Compares two texts ignoring ASCII letter case (other bytes order as signed 8-bit values); returns
 * -1, 0 or 1. */
DECOD_API int32_t decod_stringCompareNoCase(const char *first, const char *second);

/* ---- Controller attributes ---- */

/* Name of the controller's cache memory type. */
DECOD_API const char *decod_getStringMemoryType(uint8_t memoryType);

/* Name of the controller's flash type. */
DECOD_API const char *decod_getStringFlashType(uint8_t flashType);

/* Name of the controller's NVRAM type. */
DECOD_API const char *decod_getStringNvramType(uint8_t nvramType);

/* Whether the controller's memory has ECC: "NO ECC" (0) or "ECC" (1); other codes read "Unknown".
 */
DECOD_API const char *decod_getStringMemoryECCType(uint8_t eccType);

/* The controller's master or slave mode. */
DECOD_API const char *decod_getStringMasterMode(uint8_t masterMode);

/* The controller's active or passive mode. */
DECOD_API const char *decod_getStringActiveMode(uint8_t activeMode);

/* Name of the controller's command protocol. */
DECOD_API const char *decod_getStringCtrlCmdProtocol(uint8_t cmdProtocol);

/* The cache line size text, which is always "Unknown". */
DECOD_API const char *decod_getStringCtrlCacheLineSize(void);

/* Writes "unsupported" and returns the caller's text pointer. Room: 12 bytes. */
DECOD_API char *decod_getStringSubsysInterConnectType(char *text);

/* Name of a controller debug level; codes above 6 read "Unknown". */
DECOD_API const char *decod_getStringControllerDebugLevel(uint8_t debugLevel);

/* Parses a debug level name, ignoring letter case, into its code. */
DECOD_API uint32_t decod_getControllerDebugLevel(const char *text, uint8_t *debugLevel);

/* Checks that a background-activity rate lies in 1 to 100. */
DECOD_API uint32_t decod_validateBgaRate(uint32_t rate);

/* Parses Low, Medium or High, ignoring letter case, into the rate 25, 50 or 75. */
DECOD_API uint32_t decod_getBgaRate(const char *text, uint8_t *rate);

/* "Low" for rates up to 30, "Medium" up to 70, "High" above. */
DECOD_API const char *decod_getStringBgaRate(uint8_t rate);

/* Parses GBTruncate or GrpRounding, ignoring letter case, into the coercion method 0 or 1. */
DECOD_API uint32_t decod_getCtrlCoercionMethod(const char *text, uint8_t *coercionMethod);

/* Name of a coercion method; codes other than 0 and 1 read "Unknown". */
DECOD_API const char *decod_getStringCtrlCoercionMethod(uint8_t coercionMethod);

/* ---- RAID levels ---- */

/* Long display name of a RAID level code ("RAID5", "JBOD_INTERNAL", "All"); "Unknown" for a code
 * not in the table. Only the low 16 bits count. */
DECOD_API const char *decod_getStringRAIDLevel(uint16_t raidLevel);

/* Parse a typed short RAID level name ("0", "5", "1E", "JBOD_INT", ...; letter case ignored,
 * nothing trimmed) into its code; DECOD_E_INVALID_PARAM for any other text, code untouched. */
DECOD_API uint32_t decod_getRAIDLevel(const char *text, uint16_t *raidLevel);

/* 1 for the hybrid RAID levels RAID10, RAID50, RAID51 and RAID55 (codes 0x10, 0x50, 0x51, 0x55),
 * else 0. */
DECOD_API uint8_t decod_isHybridRAIDLevel(uint16_t raidLevel);

/* ---- Logical drive information and settings records ---- */

/* Count the whole 200-byte logical drive information records in the payload; trailing bytes that do
 * not fill a record are ignored. */
DECOD_API uint32_t decod_getBufferCountLogDrvInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                  uint32_t *count);

/* Locate the first logical drive information record whose ID is at or above ldId;
 * DECOD_E_LD_NOT_FOUND when none is. */
DECOD_API uint32_t decod_locateBufferLogDrvInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                uint16_t ldId, const uint8_t **record);

/* Locate the first 115-byte logical drive settings record whose ID is at or above ldId;
 * DECOD_E_NOT_FOUND when none is. */
DECOD_API uint32_t decod_locateBufferLogDrvSettings(const uint8_t *buffer, uint32_t bufferSize,
                                                    uint16_t ldId, const uint8_t **record);

/* ---- Logical drive cache policy ---- */

/* Write policy text of a cache policy word: "WriteThru", "WriteBack", or "NoCache" when bit 2 is
 * set. */
DECOD_API const char *decod_getStringLogDrvWritePolicy(uint32_t cachePolicy);

/* Read policy text of a cache policy word: "ReadCache", "ReadAhead", or "NoCache" when bit 2 is
 * set. */
DECOD_API const char *decod_getStringLogDrvReadPolicy(uint32_t cachePolicy);

/* Combined cache policy text ("WThru/RCache" ... "WBack/RAhead"), or "NoCache" when bit 2 is set.
 */
DECOD_API const char *decod_getStringLogDrvCachePolicy(uint32_t cachePolicy);

/* Parse "WriteThru" or "WriteBack" and update bits 0 and 2 of the cache policy word in place;
 * DECOD_E_INVALID_WRITE_POLICY otherwise, word untouched. */
DECOD_API uint32_t decod_getLogDrvWritePolicy(const char *text, uint32_t *cachePolicy);

/* Parse "NoCache", "ReadCache" or "ReadAhead" and update bits 1 and 2 of the cache policy word in
 * place; DECOD_E_INVALID_READ_POLICY otherwise, word untouched. */
DECOD_API uint32_t decod_getLogDrvReadPolicy(const char *text, uint32_t *cachePolicy);

/* ---- Logical drive status word tests ---- */

/* 1 when the state byte (bits 24-31) of the status word is 0x01 (online). */
DECOD_API uint8_t decod_isLogDrvOnline(uint32_t ldStatus);

/* 1 when the state byte (bits 24-31) of the status word is 0x02 (critical). */
DECOD_API uint8_t decod_isLogDrvCritical(uint32_t ldStatus);

/* 1 when the state byte (bits 24-31) of the status word is neither online nor critical. */
DECOD_API uint8_t decod_isLogDrvOffline(uint32_t ldStatus);

/* 1 when the activity byte (bits 8-15) of the status word is 0x01 (rebuilding). */
DECOD_API uint8_t decod_isLogDrvRebuilding(uint32_t ldStatus);

/* 1 when the activity byte (bits 8-15) of the status word is 0x02 (initializing). */
DECOD_API uint8_t decod_isLogDrvInitializing(uint32_t ldStatus);

/* 1 when the initialized bit (bit 16) of the status word is set. */
DECOD_API uint8_t decod_isLogDrvInitialized(uint32_t ldStatus);

/* 1 when the synchronized bit (bit 18) of the status word is set. */
DECOD_API uint8_t decod_isLogDrvSynchronized(uint32_t ldStatus);

/* ---- Logical drive values ---- */

/* 1 when the stripe size is a power of two from 16 to 8192, else 0. */
DECOD_API uint8_t decod_isSupportedStripeSize(uint32_t stripeSize);

/* Write the 20 serial number bytes as decimal numbers, last byte first, with no separators; returns
 * the number of characters written. Room: 61 bytes. */
DECOD_API int32_t decod_getStringLogDrvSerialNo(char *text, const uint8_t *serialNo);

/* Copy at most 32 characters of the user name; returns the characters copied, negative when the
 * name was cut. Room: 33 bytes. */
DECOD_API int32_t decod_getStringLogDrvUserName(char *text, const char *userName);

/* ---- Logical drive operational status ---- */

/* Reduce a logical drive status word to three op status slots (state, activity or initialization,
 * warning; empty slots hold 50) and set the count to 3. */
DECOD_API void decod_getLogDrvOpStatus(uint32_t ldStatus, uint16_t *opStatus, uint32_t *count);

/* Write the op status text of the drive's state slot ("OK", "Critical", "Offline"). Room: 9 bytes.
 */
DECOD_API void decod_getStringLogDrvOpStatus(char *text, uint32_t ldStatus);

/* Write all filled op status slots of the drive joined by ", ". Room: 23 bytes. */
DECOD_API void decod_getStringLogDrvOpStatusEx(char *text, uint32_t ldStatus);

/* "Yes" when the initialized bit (bit 16) of the status word is set, else "No". */
DECOD_API const char *decod_getStringLogDrvInitStatus(uint32_t ldStatus);

/* "Yes" when the synchronized bit (bit 18) of the status word is set, else "No". */
DECOD_API const char *decod_getStringLogDrvSyncStatus(uint32_t ldStatus);

/* ---- Physical drive information and settings ---- */

/* Count the physical drives in an information buffer: runs of equal drive IDs among the entries
 * that end within the payload. */
DECOD_API uint32_t decod_getBufferCountPhyDrvInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                  uint32_t *count);

/* Locate the head of the first information entry carrying the page and a drive ID at or above pdId.
 */
DECOD_API uint32_t decod_locateBufferPhyDrvInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                uint16_t pdId, uint16_t page,
                                                const uint8_t **entry);

/* Locate the head of the information entry carrying the page and exactly pdId; pages other than 0
 * and 1 give DECOD_E_INVALID_PARAM once an entry is found. */
DECOD_API uint32_t decod_locateBufferPhyDrvInfoPrecise(const uint8_t *buffer, uint32_t bufferSize,
                                                       uint32_t pdId, uint16_t page,
                                                       const uint8_t **entry);

/* Locate the page 0 settings record (buffer offset 68) when the buffer holds page 0 of drive pdId.
 */
DECOD_API uint32_t decod_locatePDPage0Settings(const uint8_t *buffer, uint32_t bufferSize,
                                               uint32_t pdId, const uint8_t **record);

/* Locate the page 1 settings record (buffer offset 72) when the buffer holds page 1; the drive ID
 * is not consulted. */
DECOD_API uint32_t decod_locatePDPage1Settings(const uint8_t *buffer, uint32_t bufferSize,
                                               uint32_t pdId, const uint8_t **record);

/* Locate the settings record of page 0 or 1 for drive pdId; any other page gives
 * DECOD_E_INVALID_PAGE before the buffer is looked at. */
DECOD_API uint32_t decod_locateBufferPhyDrvSettingsPrecise(const uint8_t *buffer,
                                                           uint32_t bufferSize, uint32_t pdId,
                                                           uint16_t page, const uint8_t **record);

/* ---- Physical drive values and text ---- */

/* Parse a transfer mode name ("UDMA0" to "UDMA5", "MDMA0" to "MDMA2"; letter case ignored) into its
 * set-features code; DECOD_E_UNKNOWN_KEYWORD otherwise, code untouched. */
DECOD_API uint32_t decod_getPDTransferMode(const char *text, uint8_t *transferMode);

/* Ultra DMA text of a DMA mode number: 0 "Not Selected", 1 to 6 "UDMA0" to "UDMA5", above 6 "Not
 * Selected". */
DECOD_API const char *decod_getStringPDUltraDMAMode(uint8_t dmaMode);

/* Multiword DMA text of a DMA mode number: 1 to 3 "MDMA0" to "MDMA2", any other "Not Selected". */
DECOD_API const char *decod_getStringPDMultiDMAMode(uint8_t dmaMode);

/* Write the drive location "Encl <n> Slot <n>", or "Unknown" when either number is 0xFFFF. Room: 22
 * bytes. */
DECOD_API void decod_getStringPhyDrvLocation(char *text, uint16_t enclosure, uint16_t slot);

/* Drive type text; always "SATA". */
DECOD_API const char *decod_getStringPhyDrvType(void);

/* Write the protocol version "<major>.<minor, two digits>", or "Not reported" when either number is
 * 0xFFFF. Room: 13 bytes. */
DECOD_API void decod_getStringPhyDrvProtocolVersion(char *text, uint16_t major, uint16_t minor);

/* Copy at most 22 characters of the drive model; returns the characters copied, negative when the
 * model was cut. Room: 23 bytes. */
DECOD_API int32_t decod_getStringPhyDrvModel(char *text, const char *model);

/* Copy at most 24 characters of the drive serial number; returns the characters copied, negative
 * when it was cut. Room: 25 bytes. */
DECOD_API int32_t decod_getStringPhyDrvSerialNo(char *text, const char *serialNo);

/* Copy at most 10 characters of the firmware revision; returns the characters copied, negative when
 * it was cut. Room: 11 bytes. */
DECOD_API int32_t decod_getStringPhyDrvFirmwareRev(char *text, const char *firmwareRev);

/* 1 when the configuration type (low byte of the configuration word) is 0, else 0. */
DECOD_API uint8_t decod_isPhyDrvUnconfigured(uint8_t configType);

/* ---- Physical drive operational and configuration status ---- */

/* Reduce a physical drive status word to three op status slots (state, activity, warning; empty
 * slots hold 50) and set the count to 3. */
DECOD_API void decod_getPhyDrvOpStatus(uint32_t pdStatus, uint16_t *opStatus, uint32_t *count);

/* Write the op status text of the drive's state slot ("OK", "Missing", "Rebuilding", "Dead"). Room:
 * 11 bytes. */
DECOD_API void decod_getStringPhyDrvOpStatus(char *text, uint32_t pdStatus);

/* Write all filled op status slots of the drive joined by ", ". Room: 46 bytes. */
DECOD_API void decod_getStringPhyDrvOpStatusEx(char *text, uint32_t pdStatus);

/* Write the configuration status of a physical drive record: "Unconfigured", "Array <id> SeqNo
 * <n>", "[Revert ]Global Spare", "[Revert ]Dedicated Spare" or "Unknown". Room: 24 bytes. */
DECOD_API void decod_getStringPhyDrvConfigStatus(char *text, const uint8_t *pdRecord);

/* ---- Disk array configuration records ---- */

/* Counts the disk array configuration records of a configuration buffer. */
DECOD_API uint32_t decod_getBufferCountDiskArrayCfg(const uint8_t *buffer, uint32_t bufferSize,
                                                    uint32_t *count);

/* Locates the first complete disk array configuration record after a buffer offset (0 to start) and
 * reports its length. */
DECOD_API uint32_t decod_locateBufferNextDiskArrayCfg(const uint8_t *buffer, uint32_t bufferSize,
                                                      uint32_t prevOffset, const uint8_t **record,
                                                      uint32_t *recordLength);

/* Locates the next array physical drive entry of a disk array configuration record after a record
 * offset (0 to start). */
DECOD_API uint32_t decod_locateBufferNextPhyDrvInDiskArray(const uint8_t *arrayRecord,
                                                           uint32_t recordLength,
                                                           uint32_t prevOffset,
                                                           const uint8_t **entry);

/* Locates the next array logical drive record of a disk array configuration record after a record
 * offset (0 to start). */
DECOD_API uint32_t decod_locateBufferNextLogDrvInDiskArray(const uint8_t *arrayRecord,
                                                           uint32_t recordLength,
                                                           uint32_t prevOffset,
                                                           const uint8_t **ldRecord);

/* Locates the array logical drive record whose logical drive ID equals the one asked for. */
DECOD_API uint32_t decod_locateBufferLogDrvInDaPrecise(const uint8_t *arrayRecord,
                                                       uint32_t recordLength, uint32_t logDrvId,
                                                       const uint8_t **ldRecord);

/* Locates the axle block with the given index inside an array logical drive record. */
DECOD_API uint32_t decod_locateBufferAxleInLogDrv(const uint8_t *ldRecord, uint16_t axleIndex,
                                                  const uint8_t **axle);

/* Locates the first disk array settings record whose array ID is at or above the one asked for. */
DECOD_API uint32_t decod_locateBufferDiskArraySettings(const uint8_t *buffer, uint32_t bufferSize,
                                                       uint16_t arrayId, const uint8_t **record);

/* Locates the first array info record whose array ID is at or above the one asked for. */
DECOD_API uint32_t decod_locateBufferNextArrayInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                   uint16_t arrayId, const uint8_t **record);

/* Lists the ascending, distinct array IDs of an array information buffer; the caller gives room for
 * one ID per record. */
DECOD_API uint32_t decod_getBufferCountArrayIDs(const uint8_t *buffer, uint32_t bufferSize,
                                                uint32_t *count, uint32_t *arrayIds);

/* Reads the number of transition drive records of a transition buffer; the count is set to 0 first.
 */
DECOD_API uint32_t decod_getDANumOfTransitionPD(const uint8_t *buffer, uint32_t *count);

/* Locates a transition drive record by its index (from 0). */
DECOD_API uint32_t decod_locateDATransitionPD(const uint8_t *buffer, uint32_t index,
                                              const uint8_t **record);

/* ---- Disk array status and RAID level support ---- */

/* Derives the three op status slots (condition, activity, drive warning) of a disk array; the count
 * is always 3. */
DECOD_API void decod_getDiskArrayOpStatus(const uint8_t *arrayRecord, uint32_t reserved,
                                          uint16_t *opStatus, uint32_t *count);

/* Writes the text of a disk array's condition. Room: 11 bytes. */
DECOD_API void decod_getStringDiskArrayOpStatus(char *text, const uint8_t *arrayRecord,
                                                uint32_t reserved);

/* Writes a disk array's condition, activity and drive warning joined by ", ". Room: 35 bytes. */
DECOD_API void decod_getStringDiskArrayOpStatusEx(char *text, const uint8_t *arrayRecord,
                                                  uint32_t reserved);

/* Tests the media patrol enabled bit of an array flags word. */
DECOD_API uint8_t decod_isDiskArrayMPEnabled(uint32_t arrayFlags);

/* Tests the media patrol running bit of an array flags word. */
DECOD_API uint8_t decod_isDiskArrayMPRunning(uint32_t arrayFlags);

/* Lists the RAID level codes that a number of drives supports; the list needs room for 6 codes. */
DECOD_API void decod_getSupportedRAIDLevels(uint32_t driveCount, uint16_t *raidLevels,
                                            uint32_t *count);

/* Tests whether a RAID level is supported on a number of drives. */
DECOD_API uint8_t decod_isSupportedRAIDLevel(uint16_t raidLevel, uint32_t driveCount);

/* Writes the short names of the RAID levels that a number of drives supports, separated by spaces.
 * Room: 15 bytes. */
DECOD_API void decod_getStringSupportedRAIDLevels(char *text, uint32_t driveCount);

/* ---- RAID capacity arithmetic ---- */

/* Reports the sum of the physical capacities of a disk array's member drives, in bytes. */
DECOD_API uint32_t decod_getDiskArrayPhysicalSize(const uint8_t *arrayRecord, uint64_t *size);

/* Reports the smallest configurable capacity among a disk array's member drives, in bytes. */
DECOD_API uint32_t decod_getPartitionConfigurableSize(const uint8_t *arrayRecord, uint64_t *size);

/* Reports a disk array's configurable size: its number of drives times the partition configurable
 * size, in bytes. */
DECOD_API uint32_t decod_getDiskArrayConfigurableSize(const uint8_t *arrayRecord, uint64_t *size);

/* Reports a member drive's configurable capacity less the extents of the array's logical drives, in
 * bytes. */
DECOD_API uint32_t decod_getDiskArrayPhyDrvFreeSize(const uint8_t *arrayRecord,
                                                    uint32_t recordLength, uint16_t phyDrvId,
                                                    uint64_t *freeSize);

/* Converts a partition size, rounded down to the rounding unit, to the logical size of a RAID
 * level. */
DECOD_API uint64_t decod_convertPartitionSizeToLogSize(uint64_t partitionSize, uint16_t driveCount,
                                                       uint16_t raidLevel, uint16_t axleCount,
                                                       uint32_t roundingUnit);

/* Converts a physical size to the logical size of a RAID level, through the partition size. */
DECOD_API uint64_t decod_convertPhySizeToLogSize(uint64_t physicalSize, uint16_t driveCount,
                                                 uint16_t raidLevel, uint16_t axleCount,
                                                 uint32_t roundingUnit);

/* Converts a logical size to the partition size a RAID level needs, without rounding. */
DECOD_API uint64_t decod_logSizeToPartitionSizeNoRounding(uint64_t logicalSize, uint16_t driveCount,
                                                          uint16_t raidLevel, uint16_t axleCount);

/* Converts a logical size to the partition size a RAID level needs, rounded up to the rounding
 * unit. */
DECOD_API uint64_t decod_convertLogSizeToPartitionSize(uint64_t logicalSize, uint16_t driveCount,
                                                       uint16_t raidLevel, uint16_t axleCount,
                                                       uint32_t roundingUnit);

/* Converts a logical size to the physical size a RAID level needs: the rounded partition size times
 * the drive count. */
DECOD_API uint64_t decod_convertLogSizeToPhySize(uint64_t logicalSize, uint16_t driveCount,
                                                 uint16_t raidLevel, uint16_t axleCount,
                                                 uint32_t roundingUnit);

/* Chooses a RAID level and axle count for a number of drives. */
DECOD_API uint32_t decod_getAutoRaidLevelAndAxle(uint32_t driveCount, uint8_t *raidLevel,
                                                 uint16_t *axleCount);

/* Chooses the axle count for a RAID level on a number of drives. */
DECOD_API uint32_t decod_getAutoAxle(uint32_t driveCount, uint8_t raidLevel, uint16_t *axleCount);

/* Tests whether an axle count suits a RAID level on a number of drives. */
DECOD_API uint8_t decod_isValidAxle(uint16_t raidLevel, uint16_t axleCount, uint16_t driveCount);

/* ---- Free-space fragment map ---- */

/* Fills the caller's 520-byte fragment table with the free space of a disk array. */
DECOD_API uint32_t decod_getDiskArrayFreeFragments(const uint8_t *arrayRecord,
                                                   uint32_t recordLength, uint8_t *fragments);

/* Removes one fragment from a fragment table, moving the later ones down; an index at or beyond the
 * count changes nothing. */
DECOD_API void decod_removeFragment(uint8_t *fragments, uint32_t index);

/* Reports a disk array's free capacity over all member drives, in bytes. */
DECOD_API uint32_t decod_getDiskArrayAvailableSize(const uint8_t *arrayRecord,
                                                   uint32_t recordLength, uint64_t *size);

/* Reports the largest single allocation a disk array can take over all member drives, in bytes. */
DECOD_API uint32_t decod_getDiskArrayMaxSupportedSize(const uint8_t *arrayRecord,
                                                      uint32_t recordLength, uint64_t *size);

/* ---- Spare drives ---- */

/* Counts the spare records of a spare buffer. */
DECOD_API uint32_t decod_getBufferCountSpareInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                 uint32_t *count);

/* Locates the first complete spare record after a buffer offset (0 to start) and reports its
 * length. */
DECOD_API uint32_t decod_locateBufferNextSpareInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                   uint32_t prevOffset, const uint8_t **record,
                                                   uint32_t *recordLength);

/* Locates the next spare record after a buffer offset that can serve the given disk array. */
DECOD_API uint32_t decod_locateBufferNextSpareInfoOfArray(const uint8_t *buffer,
                                                          uint32_t bufferSize, uint32_t prevOffset,
                                                          uint32_t arrayId, const uint8_t **record,
                                                          uint32_t *recordLength);

/* Names a spare type: global, dedicated or unknown. */
DECOD_API const char *decod_getStringSpareType(uint32_t spareType);

/* Tests whether a spare type is dedicated. */
DECOD_API uint8_t decod_isSpareDedicated(uint32_t spareType);

/* Tests the temporary bit of a spare's flags. */
DECOD_API uint8_t decod_isSpareTemporary(uint32_t spareFlags);

/* Names the state of a background activity. */
DECOD_API const char *decod_getStringBGAState(uint8_t bgaState);

/* Names the kind of rebuild in which a spare takes part. */
DECOD_API const char *decod_getStringRebuildType(uint8_t rebuildType);

/* ---- Rebuild, Ldi, RC and Synch progress ----
 * Runs of fixed-size records from buffer offset 64. These counts do not run the standard buffer
 * check: in this order, a null buffer gives DECOD_E_INVALID_BUFFER, a buffer size below
 * 64 + payload length DECOD_E_SHORT_BUFFER, a payload that is not a whole number of records
 * DECOD_E_INVALID_BUFFER. The count is written only on success; the count pointer is not tested. */

/* Counts the 24-byte rebuild progress records; the payload must be a whole number of records. */
DECOD_API uint32_t decod_getBufferCountRebuildProgress(const uint8_t *buffer, uint32_t bufferSize,
                                                       uint32_t *count);

/* Counts the 8-byte Ldi progress records; the payload must be a whole number of records. */
DECOD_API uint32_t decod_getBufferCountLdiProgress(const uint8_t *buffer, uint32_t bufferSize,
                                                   uint32_t *count);

/* Counts the 8-byte RC progress records; the payload must be a whole number of records. */
DECOD_API uint32_t decod_getBufferCountRCProgress(const uint8_t *buffer, uint32_t bufferSize,
                                                  uint32_t *count);

/* Counts the 8-byte Synch progress records; the payload must be a whole number of records. */
DECOD_API uint32_t decod_getBufferCountSynchProgress(const uint8_t *buffer, uint32_t bufferSize,
                                                     uint32_t *count);

/* ---- Migration progress ----
 * 144-byte records from buffer offset 64, the u16 identifier at record offset 0. Both functions
 * run the standard buffer check first; out-pointers are not tested. */

/* Counts the complete 144-byte migration progress records, ignoring a partial last record. */
DECOD_API uint32_t decod_getBufferCountMigrationProg(const uint8_t *buffer, uint32_t bufferSize,
                                                     uint32_t *count);

/* Locates the first whole migration progress record whose identifier is at or above the one asked
 * for; DECOD_E_NOT_FOUND if none. */
DECOD_API uint32_t decod_locateBufferMigrationProg(const uint8_t *buffer, uint32_t bufferSize,
                                                   uint16_t identifier, const uint8_t **record);

/* ---- Statistics ----
 * A u8 record count at buffer offset 64, then records from buffer offset 72 whose first byte is
 * their identifier: 172 bytes for type 2, 176 for type 3, 124 for type 4, 156 for type 5 (type 1
 * is counted but has no record layout). Out-pointers are not tested. */

/* Reads the record count of a statistics buffer of type 1 to 5. After the standard buffer check,
 * any other type sets the count to 0 and gives DECOD_E_INVALID_PARAM; an empty payload (no count
 * byte) gives DECOD_E_INVALID_BUFFER. */
DECOD_API uint32_t decod_getBufferCountStats(const uint8_t *buffer, uint32_t bufferSize,
                                             uint8_t statsType, uint32_t *count);

/* Locates the first statistics record of the given type whose identifier byte is at or above the
 * one asked for (all 32 bits compared). Every failure of the count, a count of 0, no match and a
 * record that would cross the payload end give DECOD_E_NOT_FOUND; type 1 with records gives
 * DECOD_E_INVALID_PARAM. */
DECOD_API uint32_t decod_locateBufferStatistics(const uint8_t *buffer, uint32_t bufferSize,
                                                uint32_t identifier, uint8_t statsType,
                                                const uint8_t **record);

/* ---- Event records ----
 * 160-byte records from buffer offset 64: u16 device number at record offset 6, u16 event code at
 * 12, u16 event class at 14. */

/* Counts the 160-byte event records, with the checks and codes of the progress counts: null buffer
 * DECOD_E_INVALID_BUFFER, size below 64 + payload length DECOD_E_SHORT_BUFFER, not whole records
 * DECOD_E_INVALID_BUFFER. */
DECOD_API uint32_t decod_getBufferCountEventInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                 uint32_t *count);

/* Writes an event time stamp (unsigned seconds since 1970, up to February 2106) as local date and
 * time under the host's time zone, e.g. "Jan 1, 1970 00:00:00"; returns the characters written.
 * Room: 22 bytes. */
DECOD_API int32_t decod_getStringEventTimeStamp(char *text, uint32_t timeStamp);

/* Writes the device an event record concerns as a short name and number by its event class, e.g.
 * "LD 3", or "0x<class>-<number>" for a class outside 1 to 26; returns the characters written.
 * Room: 13 bytes. */
DECOD_API int32_t decod_getStringEventDeviceId(char *text, const uint8_t *eventRecord);

/* Accepts an event location type of 1, 2 or 4 (DECOD_OK); every other value gives
 * DECOD_E_INVALID_EVENT_LOCATION, which needs all 32 bits of the result. */
DECOD_API uint32_t decod_validateEventLocation(uint8_t locationType);

/* ---- iSCSI node and port flags ---- */

/* Tests bit 0 of a node flags value: the iSCSI node is enabled. */
DECOD_API uint8_t decod_isiSCSINodeEnabled(uint32_t flags);
/* Tests bit 0 of a node flags value: immediate data is enabled. */
DECOD_API uint8_t decod_isiSCSINodeImmediateDataEnabled(uint32_t flags);
/* Tests bit 0 of a port flags value: markers are enabled on the port. */
DECOD_API uint8_t decod_isiSCSIPortMarkerEnabled(uint32_t flags);
/* Tests bit 1 of a node flags value: initial R2T is enabled. */
DECOD_API uint8_t decod_isiSCSINodeInitialR2TEnabled(uint32_t flags);
/* Tests bit 2 of a node flags value: the header digest is enabled. */
DECOD_API uint8_t decod_isiSCSINodeHeaderDigestEnabled(uint32_t flags);
/* Tests bit 2 of a flags value: device access control is enabled. */
DECOD_API uint8_t decod_isiSCSIDeviceAccessControlEnabled(uint32_t flags);
/* Tests bit 3 of a node flags value: the data digest is enabled. */
DECOD_API uint8_t decod_isiSCSINodeDataDigestEnabled(uint32_t flags);
/* Tests bit 4 of a node flags value: one-way CHAP authentication is enabled. */
DECOD_API uint8_t decod_isiSCSINodeUniChapAuthEnabled(uint32_t flags);
/* Tests bit 5 of a node flags value: node access control is enabled. */
DECOD_API uint8_t decod_isiSCSINodeAccessControlEnabled(uint32_t flags);
/* Tests bit 6 of a node flags value: data PDUs are delivered in order. */
DECOD_API uint8_t decod_isiSCSINodeDataPDUInorderEnabled(uint32_t flags);
/* Tests bit 7 of a node flags value: data sequences are delivered in order. */
DECOD_API uint8_t decod_isiSCSINodeDataSeqInorderEnabled(uint32_t flags);
/* Tests bit 8 of a node flags value: two-way CHAP authentication is enabled. */
DECOD_API uint8_t decod_isiSCSINodeBiChapAuthEnabled(uint32_t flags);

/* ---- iSCSI node and session texts ---- */

/* Names a node status by its bit 0: "Up" or "Down". */
DECOD_API const char *decod_getStringISCSINodeStatus(uint32_t nodeStatus);
/* Names a port digest method: "CRC-32" for 1, "None" otherwise. */
DECOD_API const char *decod_getStringISCSIPortDigestMethod(uint8_t digestMethod);
/* Names a session state: "Active" for 4, "Failed" otherwise. */
DECOD_API const char *decod_getStringISCSISessionState(uint32_t sessionState);
/* Names a session device type: "Initiator", "Target" or "Unknown". */
DECOD_API const char *decod_getStringISCSISessionDeviceType(uint32_t deviceType);
/* Writes the 6-byte session ISID as 12 lowercase hex digits and returns 12. Room: 13 bytes. */
DECOD_API int32_t decod_getStringISCSISessionISID(char *text, const uint8_t *isid);

/* ---- iSCSI port settings ---- */

/* Counts the port setting records; the count is set to 0 before any check. */
DECOD_API uint32_t decod_getISCSINumOfPortSettings(const uint8_t *buffer, uint32_t *count);
/* Locates the first port setting record carrying the given port ID. */
DECOD_API uint32_t decod_locateISCSIPortSetting(const uint8_t *buffer, uint32_t portId,
                                                const uint8_t **record);

/* ---- iSCSI port data ---- */

/* Counts the port data records; the count is set to 0 before any check. */
DECOD_API uint32_t decod_getISCSINumOfPorts(const uint8_t *buffer, uint32_t *count);
/* Counts the TCP/IP port records of a port data buffer; the count is set to 0 before any check. */
DECOD_API uint32_t decod_getISCSINumOfTcpIpPorts(const uint8_t *buffer, uint32_t *count);
/* Counts the TCP/IP settings records of a port data buffer; the count is set to 0 before any check.
 */
DECOD_API uint32_t decod_getISCSINumOfTcpIpSettings(const uint8_t *buffer, uint32_t *count);
/* Locates the first port data record carrying the given port ID. */
DECOD_API uint32_t decod_locateISCSIPortData(const uint8_t *buffer, uint32_t portId,
                                             const uint8_t **record);
/* Locates the first TCP/IP data record carrying the given port ID. */
DECOD_API uint32_t decod_locateISCSITcpIpData(const uint8_t *buffer, uint32_t portId,
                                              const uint8_t **record);
/* Locates the first TCP/IP settings record carrying the given port ID. */
DECOD_API uint32_t decod_locateISCSITcpIpSettings(const uint8_t *buffer, uint32_t portId,
                                                  const uint8_t **record);

/* ---- iSCSI node info settings ---- */

/* Locates the node info setting record with the given index (from 0) when it lies wholly in the
 * payload. */
DECOD_API uint32_t decod_locateISCSINodeInfoSetting(const uint8_t *buffer, uint32_t index,
                                                    const uint8_t **record);

/* ---- iSCSI statistics ---- */

/* Locates the port statistics record when it is marked present and its bound is not below the
 * number asked for. */
DECOD_API uint32_t decod_locateISCSIPortStats(const uint8_t *buffer, uint32_t statsNumber,
                                              const uint8_t **record);
/* Locates the session statistics record when it is marked present and its bound is not below the
 * number asked for. */
DECOD_API uint32_t decod_locateISCSISessStats(const uint8_t *buffer, uint32_t statsNumber,
                                              const uint8_t **record);

/* ---- iSCSI SLP discovery ---- */

/* Counts the SLP records; the count is set to 0 before any check. */
DECOD_API uint32_t decod_getISCSINumOfSLPPort(const uint8_t *buffer, uint32_t *count);
/* Locates the first SLP record carrying the given port ID. */
DECOD_API uint32_t decod_locateISCSISLPData(const uint8_t *buffer, uint32_t portId,
                                            const uint8_t **record);

/* ---- iSCSI iSNS discovery ---- */

/* Counts the iSNS records; the count is set to 0 before any check. */
DECOD_API uint32_t decod_getISCSINumOfISNSPort(const uint8_t *buffer, uint32_t *count);
/* Locates the first iSNS record carrying the given port ID. */
DECOD_API uint32_t decod_locateISCSIISNSData(const uint8_t *buffer, uint32_t portId,
                                             const uint8_t **record);

/* ---- iSCSI sessions ---- */

/* Counts the session records; the count is set to 0 before any check. */
DECOD_API uint32_t decod_getISCSINumOfSessions(const uint8_t *buffer, uint32_t *count);
/* Locates the session record with the given index (from 0). */
DECOD_API uint32_t decod_locateISCSISessionData(const uint8_t *buffer, uint32_t index,
                                                const uint8_t **record);

/* ---- iSCSI node info ---- */

/* Counts the node info records; the count is set to 0 before any check. */
DECOD_API uint32_t decod_getNodeInfoNumOfNode(const uint8_t *buffer, uint32_t *count);
/* Locates the node info record with the given index (from 0) by walking the variable-length
 * records. */
DECOD_API uint32_t decod_locateNodeInfoData(const uint8_t *buffer, uint32_t index,
                                            const uint8_t **record);

/* ---- iSCSI initiators ---- */

/* Counts the initiator records; the count is set to 0 before any check. */
DECOD_API uint32_t decod_getNumOfInitiator(const uint8_t *buffer, uint32_t *count);
/* Locates the initiator record with the given index (from 0). */
DECOD_API uint32_t decod_locateBufferInitiator(const uint8_t *buffer, uint32_t index,
                                               const uint8_t **record);

/* ---- iSCSI LMM entries ---- */

/* Counts the LMM entries; the count is set to 0 before any check. */
DECOD_API uint32_t decod_getNumOfLMMEntry(const uint8_t *buffer, uint32_t *count);
/* Locates the LMM entry with the given index (from 0) by walking the variable-length entries. */
DECOD_API uint32_t decod_locateBufferLMMEntry(const uint8_t *buffer, uint32_t index,
                                              const uint8_t **entry);

/* ---- iSCSI CHAP records ---- */

/* Counts the CHAP records; the count is set to 0 before any check. */
DECOD_API uint32_t decod_getChapNumOfRecords(const uint8_t *buffer, uint32_t *count);
/* Locates the CHAP record with the given number (from 1). */
DECOD_API uint32_t decod_locateChapRecord(const uint8_t *buffer, uint32_t recordNumber,
                                          const uint8_t **record);
/* Parses "Local" (0) or "Peer" (1), ignoring case, into a CHAP flag type. */
DECOD_API uint32_t decod_getChapFlagType(const char *text, uint32_t *flagType);
/* Names a CHAP flag type: "Local", "Peer" or "Unknown". */
DECOD_API const char *decod_getStringChapFlagType(uint32_t flagType);

/* ---- iSCSI SLP and iSNS flags ---- */

/* Tests bit 0 of an SLP flags value: a directory agent is used. */
DECOD_API uint8_t decod_isSLPUseDA(uint8_t flags);
/* Tests bit 1 of an SLP flags value: the service agent is enabled. */
DECOD_API uint8_t decod_isSLPSAEnabled(uint8_t flags);
/* Tests bit 2 of an SLP flags value: the directory agent address is found automatically. */
DECOD_API uint8_t decod_isSLPAutoDAIP(uint8_t flags);
/* Tests bit 0 of an iSNS flags value: iSNS is enabled. */
DECOD_API uint8_t decod_isISNSEnabled(uint8_t flags);
/* Tests bit 1 of an iSNS flags value: the iSNS server address is found automatically. */
DECOD_API uint8_t decod_isISNSAutoIP(uint8_t flags);
/* Tests bit 2 of an iSNS flags value: ESI is enabled. */
DECOD_API uint8_t decod_isISNSEsiEnabled(uint8_t flags);

/* ---- Enclosure status values ----
 * The enclosure status buffer is a packed run of bytes from buffer offset 64, laid out by the
 * element counts record (u8 counts: fans F at offset 0, power supplies P at 1, slots L at 2,
 * temperature sensors T at 4, voltage sensors V at 8): fan statuses, power supply statuses, slot
 * locations, 2 unread bytes, temperatures, 3 unread bytes, voltages, fan speed codes, then six
 * closing bytes at X = 69 + 2F + P + L + T + V. The accessors check nothing and cannot fail:
 * the caller passes a valid element counts record and status buffer, an index below the count of
 * its kind, and a buffer that holds the whole run (11 + 2F + P + L + T + V payload bytes); the
 * payload length is not read. */

/* Returns the status byte of a fan; the element counts are not needed for it but kept for a uniform
 * shape. */
DECOD_API uint8_t decod_getEnclFanStatus(const uint8_t *elementCounts, uint8_t fanIndex,
                                         const uint8_t *buffer);

/* Returns the status byte of a power supply. */
DECOD_API uint8_t decod_getEnclPsuStatus(const uint8_t *elementCounts, uint8_t psuIndex,
                                         const uint8_t *buffer);

/* Returns the location byte of a slot. */
DECOD_API uint8_t decod_getEnclSlotLocation(const uint8_t *elementCounts, uint8_t slotIndex,
                                            const uint8_t *buffer);

/* Returns the reading of a temperature sensor in whole degrees Celsius. */
DECOD_API uint8_t decod_getEnclTemperature(const uint8_t *elementCounts, uint8_t sensorIndex,
                                           const uint8_t *buffer);

/* Returns the raw reading of a voltage sensor (whole volts in the high nibble, tenths in the low
 * nibble). */
DECOD_API uint8_t decod_getEnclVoltage(const uint8_t *elementCounts, uint8_t sensorIndex,
                                       const uint8_t *buffer);

/* Returns the speed of a fan in revolutions per minute: 1,350,000 / (4 x speed code), rounded down;
 * 0 when its speed code is 0. */
DECOD_API uint32_t decod_getEnclFanSpeed(const uint8_t *elementCounts, uint8_t fanIndex,
                                         const uint8_t *buffer);

/* Returns the enclosure temperature warning threshold in degrees Celsius. */
DECOD_API uint8_t decod_getEnclTempThWarning(const uint8_t *elementCounts, const uint8_t *buffer);

/* Returns the enclosure temperature critical threshold in degrees Celsius. */
DECOD_API uint8_t decod_getEnclTempThCritical(const uint8_t *elementCounts, const uint8_t *buffer);

/* Returns the enclosure poll interval as stored. */
DECOD_API uint8_t decod_getEnclPollInterval(const uint8_t *elementCounts, const uint8_t *buffer);

/* Returns the controller temperature in degrees Celsius. */
DECOD_API uint8_t decod_getEnclCtrlTemp(const uint8_t *elementCounts, const uint8_t *buffer);

/* Returns the controller temperature warning threshold in degrees Celsius. */
DECOD_API uint8_t decod_getEnclCtrlTempThWarning(const uint8_t *elementCounts,
                                                 const uint8_t *buffer);

/* Returns the controller temperature critical threshold in degrees Celsius. */
DECOD_API uint8_t decod_getEnclCtrlTempThCritical(const uint8_t *elementCounts,
                                                  const uint8_t *buffer);

/* ---- Enclosure texts ---- */

/* Names a fan status; an unknown status reads "Off" when the power status says the supply is off.
 */
DECOD_API const char *decod_getStringFanStatus(uint8_t fanStatus, uint8_t powerStatus);

/* Names a blower status, "Unknown" outside the table. */
DECOD_API const char *decod_getStringBlowerStatus(uint8_t blowerStatus);

/* Names a power supply status, "Unknown" outside the table. */
DECOD_API const char *decod_getStringPsuStatus(uint8_t psuStatus);

/* Names a battery status, "Unknown" outside the table. */
DECOD_API const char *decod_getStringBatteryStatus(uint8_t batteryStatus);

/* Writes a temperature in Celsius and truncated Fahrenheit, e.g. "37C/98F"; returns the characters
 * written. Room: 10 bytes. */
DECOD_API int32_t decod_getStringTemperature(char *text, uint8_t temperature);

/* Writes a voltage byte as volts, e.g. "3.3V"; returns the characters written. Room: 7 bytes. */
DECOD_API int32_t decod_getStringVoltage(char *text, uint8_t voltage);

/* Writes a packed battery date as a calendar date, e.g. "Jan 5, 2007"; returns the characters
 * written. Room: 19 bytes. */
DECOD_API int32_t decod_getStringBatteryDate(char *text, uint16_t batteryDate);

/* ---- Missing physical drives ----
 * An 8-byte head with the u16 record count at buffer offset 66, then 248-byte records; the payload
 * is at least 256 bytes. No buffer size is taken. */

/* Returns the number of missing drive records, or 0 when the buffer is null or too short for them.
 */
DECOD_API uint32_t decod_getNumOfMissingPD(const uint8_t *buffer);

/* ---- FRU information ----
 * A 256-byte block at the start of the payload, opening with the signature "QX". No buffer size
 * is taken. */

/* Locates the FRU information block by its signature. A null buffer, a payload below 2 bytes or no
 * "QX" (case matters) gives DECOD_E_INVALID_BUFFER with the pointer untouched; on a matching
 * signature the pointer is stored, and the result is DECOD_OK for a payload of at least 256 bytes,
 * else DECOD_E_INVALID_BUFFER. */
DECOD_API uint32_t decod_locateFruInfo(const uint8_t *buffer, const uint8_t **fruInfo);

/* Names a FRU type, "Unknown" outside the table. */
DECOD_API const char *decod_getStringFruType(uint16_t fruType);

/* ---- Network settings ----
 * The payload is one entry: u16 key (the settings kind) at buffer offset 64, u16 owner index at 68;
 * kind 4 adds a u16 record count at 70 and 152-byte records from 72, kind 5 one 144-byte record at
 * 72. Each record begins with its u16 port ID. */

/* Locates the network settings record of the given kind (4 or 5), owner index and port ID (both
 * compared in 32 bits). After the standard buffer check, every miss gives
 * DECOD_E_NETWORK_PORT_NOT_FOUND: another kind, owner or port, no records, or a payload too short
 * for the records it claims (nothing beyond the payload is read). The record pointer is not tested.
 */
DECOD_API uint32_t decod_locateNetworkSettings(const uint8_t *buffer, uint32_t bufferSize,
                                               uint16_t settingsKind, uint32_t ownerIndex,
                                               uint32_t portId, const uint8_t **record);

/* Names a port link status: "Up", "Down" or "Unknown". */
DECOD_API const char *decod_getStringPortLinkStatus(uint8_t linkStatus);

/* ---- Hex dumps (DECOD_1.1) ---- */

/** Result codes of decod_readHexDump(), beside those at the top of this header. */
enum {
  DECOD_E_HEX_SYNTAX = 0x2034, /**< hex dump token that is neither byte pairs nor an offset */
  DECOD_E_HEX_OFFSET = 0x2035, /**< hex dump offset that does not count the bytes before it */
  DECOD_E_HEX_REPEAT = 0x2036, /**< hex dump '*' that repeats no line or ends no whole run */
  DECOD_E_HEX_WORDS = 0x2037   /**< hex dump of 16-bit or wider words, not of bytes */
};

/**
 * @brief Where a hex dump reading stands between calls of decod_readHexDump().
 * @ingroup decod_text
 *
 * The caller owns it and zeroes it before the first call (`decod_HexDumpState state = {0};`);
 * the library keeps nothing between calls. The first five fields may be read at any time; the
 * rest belong to the reader.
 */
typedef struct decod_HexDumpState {
  uint64_t nextOffset;  /**< the offset the next line must show, counted from 0 until one is seen */
  uint64_t byteCount;   /**< bytes the dump has given so far, over every call */
  uint64_t lineCount;   /**< lines read whole so far: a failure lies on line lineCount + 1 */
  uint64_t errorStart;  /**< after a failure: where its token starts in the text of that call */
  uint64_t errorLength; /**< after a failure: the token's length (0: the dump's end) */
  uint32_t form;        /**< the reader's: 0 until the first line with bytes settles the form */
  uint32_t flags;       /**< the reader's: an offset seen, a '*' run open */
  uint32_t repeatLength;   /**< the reader's: bytes of the last line with bytes, 0 past 64 */
  uint8_t repeatBytes[64]; /**< the reader's: those bytes, which a '*' line repeats */
} decod_HexDumpState;

/**
 * @brief Reads hex dump text into bytes, a chunk of whole lines at a time.
 * @ingroup decod_text
 *
 * Accepts the forms that dump tools and logs print: `hexdump -C` (an offset, 16 byte pairs, a
 * character column after '|', '*' for repeated lines and a closing offset), `od -A x -t x1`,
 * `xxd` (an offset with a colon, byte pairs in groups, a character column after two spaces),
 * plain byte pairs and `0x12,` lists. '#' starts a comment. The first line with bytes settles the
 * form: when it begins with a number of value 0 that is no single byte pair, the next line tells
 * whether every line begins with an offset (its number counts the bytes before it) or the number
 * is data; otherwise offsets are only the tokens that end in a colon. Every offset must count the
 * bytes before it from the first one; the first may be any value in the colon form and must be 0
 * in the leading form. Output of plain `hexdump` or `od -t x2` (16-bit or wider words, whose byte
 * order depends on the machine that printed them) is refused, never read as different bytes.
 *
 * To stream, call it with whole lines (the end of the text ends a line), write out the bytes it
 * gave, and call again with the text from *consumed on; mark the last call with atEnd. The
 * text may hold any bytes: it is read up to textLength only, never as a C string.
 *
 * @param state       reading state, zeroed before the first call and passed to every call
 * @param text        the next whole lines of the dump (may be null when textLength is 0)
 * @param textLength  characters of text
 * @param atEnd       non-zero when the text ends the dump: a '*' run must then be closed
 * @param bytes       room for the bytes read (may be null when room is 0)
 * @param room        bytes of room
 * @param consumed    receives the characters of text read whole: the lines that gave their
 *                    bytes; on a failure, where the failing line starts
 * @param produced    receives the bytes written into bytes by this call
 *
 * @retval DECOD_E_INVALID_PARAM  a null state, consumed or produced, null text with a length, or
 *                                null bytes with room; nothing is written
 * @retval DECOD_E_HEX_REPEAT     a '*' with no line of at most 64 bytes before it, a line
 *                                without an offset after a '*', an offset that does not end a
 *                                whole run of repeated lines, or (at the end) a run left open
 * @retval DECOD_E_HEX_SYNTAX     a token that is neither hex byte pairs nor a hex offset
 * @retval DECOD_E_HEX_OFFSET     in the leading form a line that does not begin with an offset,
 *                                or an offset that does not count the bytes before it (also one
 *                                past 2^64 - 1)
 * @retval DECOD_E_HEX_WORDS      in the leading form a group of more than two digits: words
 * @retval DECOD_E_SHORT_BUFFER   the room cannot take the next line's bytes (or the next
 *                                repeated line); call again from *consumed with more room
 * @retval DECOD_OK               every line given was read; *consumed is below textLength only
 *                                when, without atEnd, the first line with bytes waits for the
 *                                next line to settle the form: call again with more lines
 * @return a result code as listed; on the failure codes errorStart and errorLength of the state
 *         point at the token at fault and lineCount + 1 is its line
 *
 * Cost: linear in textLength plus the bytes a '*' run repeats; no allocation, no state besides
 * the caller's. Room: whatever the caller gives; a line needs room for all its bytes at once.
 */
DECOD_API uint32_t decod_readHexDump(decod_HexDumpState *state, const char *text,
                                     uint64_t textLength, uint32_t atEnd, uint8_t *bytes,
                                     uint64_t room, uint64_t *consumed, uint64_t *produced);

#ifdef __cplusplus
}
#endif

#endif /* DECOD_H */
