// SPDX-License-Identifier: MIT
/**
 * @file decod.h
 * @brief Decoding, text and capacity arithmetic for the byte buffers that a SATA RAID adapter's
 * management API fills (controllers, drives, disk arrays, spares, background activities, events,
 * iSCSI ports and the enclosure).
 *
 * Every function is plain C, keeps no state, allocates nothing and may be called from any number
 * of threads at once, as long as no two calls write the same caller buffer. The caller owns every
 * buffer: pointers handed back by locating functions point into the caller's API buffer; table
 * texts are constant and live as long as the library; text writers write into the caller's
 * character buffer (always the first argument), which must have the room each comment gives
 * (the @ref decod_rooms "DECOD_ROOM_ constants").
 *
 * An API buffer is a 64-byte header followed by its payload; the u32 at offset 36 is the payload
 * length, the only header field the library reads. All multi-byte fields are little-endian.
 *
 * Conventions that hold for every function unless its comment says otherwise:
 * - A function that can fail returns a result code (@ref decod_results); its `@retval` lines
 *   list every code it can return, in the order its checks are made. Out-parameters are written
 *   only when it returns #DECOD_OK; on failure they are left untouched.
 * - Null pointers are tested only where a comment says so; elsewhere the caller passes valid
 *   ones.
 * - "The standard buffer check" is, in this order: a null buffer gives #DECOD_E_INVALID_PARAM, a
 *   buffer size below 64 gives #DECOD_E_INVALID_BUFFER, a payload length above buffer size - 64
 *   gives #DECOD_E_INVALID_BUFFER. A buffer size of exactly 64 + payload length passes.
 * - Offsets called "buffer offsets" count from byte 0 of the API buffer, "record offsets" from
 *   the first byte of a record. Codes and small numbers are passed in narrow unsigned types and
 *   only those bits count.
 * - A record pointer argument must be one that a locating function of the family named in its
 *   comment handed back (or a pointer to a record of that layout that the caller vouches for);
 *   the library cannot check an arbitrary pointer.
 * - Cost is given per call: O(1), or O(N) in the records (entries) of the buffer or record.
 */

/**
 * @mainpage decod
 *
 * The reference of the C interface in decod.h, one page per family: @ref decod_results,
 * @ref decod_rooms, @ref decod_version, @ref decod_frame, @ref decod_texts,
 * @ref decod_controller, @ref decod_logdrv, @ref decod_phydrv, @ref decod_diskarray,
 * @ref decod_activity, @ref decod_iscsi, @ref decod_enclosure; where every record field stands
 * and what every flag bit means: @ref decod_layout (decod/layout.h, included here). The same
 * pages are installed as man(3) pages: `man 3 decod_getStringSize` shows the family page of
 * that function.
 */
#ifndef DECOD_H
#define DECOD_H

#include <stdint.h>

#include "decod/layout.h"

/* ---- Version ----
 * The release this header belongs to: DECOD_VERSION_MAJOR, _MINOR, _PATCH and _STRING, written
 * by the build into decod_version.h from the project version. decod_getVersion() gives the
 * version of the library actually loaded.
 */
#include "decod_version.h"

/**
 * @def DECOD_API
 * @ingroup decod_version
 * @brief Marks the exported functions: default visibility, or dllexport and dllimport on
 * Windows (define DECOD_STATIC there to link the static library).
 */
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

/**
 * @defgroup decod_results Result codes
 * @brief The codes every fallible function returns.
 *
 * Every function that can fail returns one of these as a uint32_t; compare the whole 32 bits
 * (#DECOD_E_INVALID_EVENT_LOCATION does not fit in 16). The library keeps no error state: the
 * returned code is the whole report.
 * @{
 */

/** Result codes, by value. */
enum decod_result {
  DECOD_OK = 0x0000,                /**< the call succeeded */
  DECOD_E_NOT_FOUND = 0x0100,       /**< no record matches, or none follows the offset given */
  DECOD_E_SHORT_BUFFER = 0x0107,    /**< buffer size below 64 + payload length (progress and
                                         event counts) */
  DECOD_E_NOT_SUPPORTED = 0x0109,   /**< an IP address type that is not handled (IPv6) */
  DECOD_E_INVALID_TYPE = 0x0180,    /**< an IP address type that is neither 4 nor 6 */
  DECOD_E_INVALID_PARAM = 0x0402,   /**< null buffer or out-pointer, selector outside its set,
                                         bad name or text */
  DECOD_E_INVALID_BUFFER = 0x0406,  /**< buffer size or payload length does not fit the layout */
  DECOD_E_UNKNOWN_KEYWORD = 0x2013, /**< text is none of the accepted names */
  DECOD_E_INVALID_BGA_RATE = 0x2030,    /**< background-activity rate of 0 or above 100 */
  DECOD_E_INVALID_IP_ADDRESS = 0x2031,  /**< dotted IPv4 text that does not parse */
  DECOD_E_INVALID_DATE = 0x2032,        /**< date text that does not parse or is out of range */
  DECOD_E_INVALID_TIME = 0x2033,        /**< time text that does not parse or is out of range */
  DECOD_E_UNKNOWN_DEBUG_LEVEL = 0x4013, /**< controller debug level name not in the table */
  DECOD_E_LD_NOT_FOUND = 0x4030,        /**< no logical drive information record for the ID */
  DECOD_E_PORT_NOT_FOUND = 0x4050,      /**< iSCSI port settings that hold no port */
  DECOD_E_NETWORK_PORT_NOT_FOUND = 0x4051, /**< no network settings record of the kind and port */
  DECOD_E_INITIATOR_NOT_FOUND = 0x4060,    /**< initiator index not below the number of
                                                initiators */
  DECOD_E_LMM_ENTRY_NOT_FOUND = 0x4070,    /**< LMM entry index not below the number of entries */
  DECOD_E_INVALID_DRIVE_COUNT = 0x8001,    /**< drive count of 0 or above 256 for automatic RAID
                                                level */
  DECOD_E_INVALID_SIZE = 0x8012,           /**< the number in size text does not parse */
  DECOD_E_INVALID_WRITE_POLICY = 0x8017,   /**< write policy name not recognised */
  DECOD_E_INVALID_READ_POLICY = 0x8018,    /**< read policy name not recognised */
  DECOD_E_AXLE_NOT_FOUND = 0x8019,         /**< an axle the logical drive does not have */
  DECOD_E_INVALID_PAGE = 0x8022,           /**< physical drive settings page neither 0 nor 1 */
  DECOD_E_INVALID_EVENT_LOCATION = 0x00020001 /**< event location type not 1, 2 or 4 */
};

/** @} */

/**
 * @defgroup decod_rooms Rooms, listing bounds and record sizes
 * @brief What a caller needs to size a text buffer, a list or a record step.
 *
 * A text writer takes no capacity argument: the caller's character buffer must have the room
 * given here, terminating zero included, e.g. `char text[DECOD_ROOM_SIZE];`. Each constant is
 * named after the writer: `DECOD_ROOM_<NAME>` for `decod_getString<Name>`.
 * @{
 */

/** Room, in bytes with the terminating zero, of each text writer. */
enum decod_room {
  DECOD_ROOM_SIZE = 14,                   /**< decod_getStringSize() */
  DECOD_ROOM_CUSTNAME = 25,               /**< decod_getStringCustName() */
  DECOD_ROOM_CUSTMODEL = 17,              /**< decod_getStringCustModel() */
  DECOD_ROOM_CUSTPARTNO = 17,             /**< decod_getStringCustPartNo() */
  DECOD_ROOM_CUSTSERIALNO = 17,           /**< decod_getStringCustSerialNo() */
  DECOD_ROOM_CUSTREV = 9,                 /**< decod_getStringCustRev() */
  DECOD_ROOM_WWN = 20,                    /**< decod_getStringWWN() */
  DECOD_ROOM_MACADDRESS = 18,             /**< decod_getStringMACAddress() */
  DECOD_ROOM_IPADDRESS = 16,              /**< decod_getStringIPAddress() */
  DECOD_ROOM_FWREVISION = 17,             /**< decod_getStringFwRevision() */
  DECOD_ROOM_DATE = 22,                   /**< decod_getStringDate() */
  DECOD_ROOM_TIME = 22,                   /**< decod_getStringTime() */
  DECOD_ROOM_TIMEPERIOD = 25,             /**< decod_getStringTimePeriod() */
  DECOD_ROOM_SUBSYSINTERCONNECTTYPE = 12, /**< decod_getStringSubsysInterConnectType() */
  DECOD_ROOM_LOGDRVSERIALNO = 61,         /**< decod_getStringLogDrvSerialNo() */
  DECOD_ROOM_LOGDRVUSERNAME = 33,         /**< decod_getStringLogDrvUserName() */
  DECOD_ROOM_LOGDRVOPSTATUS = 9,          /**< decod_getStringLogDrvOpStatus() */
  DECOD_ROOM_LOGDRVOPSTATUSEX = 23,       /**< decod_getStringLogDrvOpStatusEx() */
  DECOD_ROOM_PHYDRVLOCATION = 22,         /**< decod_getStringPhyDrvLocation() */
  DECOD_ROOM_PHYDRVPROTOCOLVERSION = 13,  /**< decod_getStringPhyDrvProtocolVersion() */
  DECOD_ROOM_PHYDRVMODEL = 23,            /**< decod_getStringPhyDrvModel() */
  DECOD_ROOM_PHYDRVSERIALNO = 25,         /**< decod_getStringPhyDrvSerialNo() */
  DECOD_ROOM_PHYDRVFIRMWAREREV = 11,      /**< decod_getStringPhyDrvFirmwareRev() */
  DECOD_ROOM_PHYDRVOPSTATUS = 11,         /**< decod_getStringPhyDrvOpStatus() */
  DECOD_ROOM_PHYDRVOPSTATUSEX = 46,       /**< decod_getStringPhyDrvOpStatusEx() */
  DECOD_ROOM_PHYDRVCONFIGSTATUS = 24,     /**< decod_getStringPhyDrvConfigStatus() */
  DECOD_ROOM_DISKARRAYOPSTATUS = 11,      /**< decod_getStringDiskArrayOpStatus() */
  DECOD_ROOM_DISKARRAYOPSTATUSEX = 35,    /**< decod_getStringDiskArrayOpStatusEx() */
  DECOD_ROOM_SUPPORTEDRAIDLEVELS = 15,    /**< decod_getStringSupportedRAIDLevels() */
  DECOD_ROOM_EVENTTIMESTAMP = 22,         /**< decod_getStringEventTimeStamp() */
  DECOD_ROOM_EVENTDEVICEID = 13,          /**< decod_getStringEventDeviceId() */
  DECOD_ROOM_ISCSISESSIONISID = 13,       /**< decod_getStringISCSISessionISID() */
  DECOD_ROOM_TEMPERATURE = 10,            /**< decod_getStringTemperature() */
  DECOD_ROOM_VOLTAGE = 7,                 /**< decod_getStringVoltage() */
  DECOD_ROOM_BATTERYDATE = 19             /**< decod_getStringBatteryDate() */
};

/** Room of decod_getStringSATAFRUInfo() for a field of @p width bytes: width + 1. */
#define DECOD_ROOM_SATAFRUINFO(width) ((width) + 1)

/** Listing bounds and the sizes the buffer layouts fix. */
enum decod_limit {
  /** Bytes of the header in front of every API buffer's payload. */
  DECOD_BUFFER_HEADER_SIZE = 64,
  /** Op status slots that the drive and array status functions fill (the count is always 3). */
  DECOD_OP_STATUS_SLOTS = 3,
  /** Most RAID level codes decod_getSupportedRAIDLevels() writes. */
  DECOD_MAX_SUPPORTED_RAID_LEVELS = 6,
  /** Most array IDs decod_getBufferCountArrayIDs() writes: the IDs are distinct 16-bit values;
   * never more than payload length / #DECOD_ARRAY_INFO_RECORD_SIZE either. */
  DECOD_MAX_ARRAY_IDS = 65536,
  /** Bytes of the caller's fragment table (decod_getDiskArrayFreeFragments()). */
  DECOD_FRAGMENT_TABLE_SIZE = 520,
  /** Most fragments a fragment table holds. */
  DECOD_MAX_FRAGMENTS = 32,
  /** Logical drive information record (decod_locateBufferLogDrvInfo()). */
  DECOD_LOGDRV_INFO_RECORD_SIZE = 200,
  /** Logical drive settings record, packed (decod_locateBufferLogDrvSettings()). */
  DECOD_LOGDRV_SETTINGS_RECORD_SIZE = 115,
  /** Array info record (decod_locateBufferNextArrayInfo()). */
  DECOD_ARRAY_INFO_RECORD_SIZE = 186,
  /** Transition drive record (decod_locateDATransitionPD()). */
  DECOD_TRANSITION_PD_RECORD_SIZE = 248,
  /** Rebuild progress record (decod_getBufferCountRebuildProgress()). */
  DECOD_REBUILD_PROGRESS_RECORD_SIZE = 24,
  /** Ldi, RC and Synch progress record (decod_getBufferCountLdiProgress() and the others). */
  DECOD_ACTIVITY_PROGRESS_RECORD_SIZE = 8,
  /** Migration progress record (decod_locateBufferMigrationProg()). */
  DECOD_MIGRATION_PROGRESS_RECORD_SIZE = 144,
  /** Event record (decod_getBufferCountEventInfo()). */
  DECOD_EVENT_RECORD_SIZE = 160,
  /** Statistics record of type 2 (decod_locateBufferStatistics()); type 1 has no layout. */
  DECOD_STATS_TYPE2_RECORD_SIZE = 172,
  /** Statistics record of type 3. */
  DECOD_STATS_TYPE3_RECORD_SIZE = 176,
  /** Statistics record of type 4. */
  DECOD_STATS_TYPE4_RECORD_SIZE = 124,
  /** Statistics record of type 5. */
  DECOD_STATS_TYPE5_RECORD_SIZE = 156,
  /** Missing physical drive record (decod_getNumOfMissingPD()). */
  DECOD_MISSING_PD_RECORD_SIZE = 248,
  /** FRU information block (decod_locateFruInfo()). */
  DECOD_FRU_INFO_SIZE = 256
};

/** @} */

/**
 * @defgroup decod_version Version and exports
 * @brief The library's version, and the mark of its exported functions.
 */

/**
 * @defgroup decod_frame Controller information records
 * @brief Entries (u16 key, u16 length, payload starting with the u16 controller index) grouped
 * by controller.
 *
 * The counting and locating functions run the standard buffer check first, then test their
 * out-pointer. The entry walk visits only entries that lie wholly inside the payload; the first
 * that would run past its end ends the walk. The other half of the controller's functions is in
 * @ref decod_controller.
 * @{
 */

/**
 * @brief Counts the controllers: runs of equal consecutive controller indices among the
 * non-empty entries.
 *
 * Entries of length 0 neither count nor break a run; leading entries of controller 0xFFFF are not
 * counted. Cost: O(N) in entries.
 * @param buffer Controller information buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param[out] count Number of controllers; tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null, or (after the buffer checks) count is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getBufferCountCtrlInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                uint32_t *count);

/**
 * @brief Locates the head of the first entry with the key and a controller index at or above
 * ctrlIndex.
 *
 * Asking for the last index found + 1 steps through the controllers that have such an entry.
 * Cost: O(N) in entries.
 * @param buffer Controller information buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param ctrlIndex Lowest controller index (from 0) that matches, compared unsigned.
 * @param key Entry key asked for.
 * @param[out] entry Head of the entry found (its key field), inside the caller's buffer; tested
 *   for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null, or (after the buffer checks) entry is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no entry has the key and a fitting index (also an empty payload)
 * @retval DECOD_OK the entry pointer is stored
 */
DECOD_API uint32_t decod_locateBufferCtrlInfo(const uint8_t *buffer, uint32_t bufferSize,
                                              uint16_t ctrlIndex, uint16_t key,
                                              const uint8_t **entry);

/**
 * @brief Locates the head of the entry with the key and exactly ctrlIndex.
 *
 * Runs the at-or-above locate and examines only the entry it finds: a higher controller there
 * gives #DECOD_E_NOT_FOUND even when a later entry would match. Cost: O(N) in entries.
 * @param buffer Controller information buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param ctrlIndex Controller index (from 0), all 32 bits compared: above 0xFFFF never matches.
 * @param key Entry key asked for.
 * @param[out] entry Head of the entry found; tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null, or (after the buffer checks) entry is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no entry with the key at or above the index, or the first one found
 *   belongs to another controller
 * @retval DECOD_OK the entry pointer is stored
 */
DECOD_API uint32_t decod_locateBufferCtrlInfoPrecise(const uint8_t *buffer, uint32_t bufferSize,
                                                     uint32_t ctrlIndex, uint16_t key,
                                                     const uint8_t **entry);

/** @} */

/**
 * @defgroup decod_texts Texts, capacities, identifiers, dates and times
 * @brief The text tables, formatters and parsers that several families share.
 *
 * Table texts are constant, never null and live as long as the library. Writers take the
 * caller's character buffer first and need the room of @ref decod_rooms. The parsers of times,
 * dates and IP addresses overwrite each separator they consume with a zero byte, even when the
 * call then fails, and store each part as soon as it is parsed.
 * @{
 */

/** @name Status texts */
/** @{ */

/**
 * @brief Text of an op status code (0 to 50); any higher code reads "Unknown".
 * @param opStatus Op status code; all 16 bits count.
 * @return Constant text, never null. Cost: O(1).
 */
DECOD_API const char *decod_getStringOpStatus(uint16_t opStatus);

/**
 * @brief The text "N/A".
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringNotApplicable(void);

/**
 * @brief The text "Not Supported".
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringNotSupported(void);

/**
 * @brief "Enabled" when the flag is non-zero, else "Disabled".
 * @param enabled Flag; the low 8 bits count.
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringFeatureEnable(uint8_t enabled);

/**
 * @brief "Yes" when the flag is non-zero, else "No".
 * @param supported Flag; the low 8 bits count.
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringFeatureSupport(uint8_t supported);

/**
 * @brief Name of a user privilege level: None, View, Maintenance, Power or Super.
 * @param privilege Privilege code 0 to 4.
 * @return Constant text, never null; "Unknown" above 4. Cost: O(1).
 */
DECOD_API const char *decod_getStringUserPrivilege(uint8_t privilege);

/** @} */

/** @name Capacity text and parsing */
/** @{ */

/**
 * @brief Writes a byte count as KB, MB, GB or TB with truncated hundredths.
 *
 * Hundredths of 0 are left out ("1GB"); the terabyte forms pad the whole part to four characters
 * with leading spaces. Cost: O(1). Room: #DECOD_ROOM_SIZE (14 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_SIZE bytes.
 * @param capacity Capacity in bytes.
 * @return Characters written, terminating zero not counted.
 */
DECOD_API int32_t decod_getStringSize(char *text, uint64_t capacity);

/**
 * @brief Parses size text such as 100GB, 1.50TB or 512B into a byte count.
 *
 * The final B (either case) is required; a K, M, G or T before it picks the unit (powers of
 * 1024), else the number counts bytes. Digits after a point are hundredths of the unit. Overflow
 * wraps modulo 2^64 and is not reported. Cost: O(length).
 * @param text Zero-terminated text, 2 to 10 characters; not null.
 * @param[out] capacity Byte count. On #DECOD_E_INVALID_PARAM for a fraction without a unit it
 *   holds the whole bytes; on every other failure it is untouched.
 * @retval DECOD_E_INVALID_PARAM the last character is not B or b (also empty text), the length
 *   is outside 2 to 10, or (after the number is read) a non-zero fraction has no unit letter
 * @retval DECOD_E_INVALID_SIZE the whole part, or the part after the point, has no digit
 * @retval DECOD_OK the byte count is stored
 */
DECOD_API uint32_t decod_getSize(const char *text, uint64_t *capacity);

/** @} */

/** @name Identifiers, addresses, dates and times */
/** @{ */

/**
 * @brief Copies a fixed-width field without its leading spaces and adds a terminating zero.
 *
 * Every byte after the leading spaces is copied unchanged, trailing spaces and zero bytes
 * included. Cost: O(width). Room: DECOD_ROOM_SATAFRUINFO(fieldWidth) (width + 1 bytes).
 * @param[out] text Caller's buffer of fieldWidth + 1 bytes.
 * @param field The field's bytes (not zero-terminated).
 * @param fieldWidth Width of the field in bytes; 0 gives empty text.
 */
DECOD_API void decod_getStringSATAFRUInfo(char *text, const uint8_t *field, uint32_t fieldWidth);

/**
 * @brief Copies the 24-byte customer name field without its leading spaces.
 *
 * Cost: O(1). Room: #DECOD_ROOM_CUSTNAME (25 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_CUSTNAME bytes.
 * @param custName The 24-byte field.
 */
DECOD_API void decod_getStringCustName(char *text, const uint8_t *custName);

/**
 * @brief Copies the 16-byte customer model field without its leading spaces.
 *
 * Cost: O(1). Room: #DECOD_ROOM_CUSTMODEL (17 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_CUSTMODEL bytes.
 * @param custModel The 16-byte field.
 */
DECOD_API void decod_getStringCustModel(char *text, const uint8_t *custModel);

/**
 * @brief Copies the 16-byte customer part number field without its leading spaces.
 *
 * Cost: O(1). Room: #DECOD_ROOM_CUSTPARTNO (17 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_CUSTPARTNO bytes.
 * @param custPartNo The 16-byte field.
 */
DECOD_API void decod_getStringCustPartNo(char *text, const uint8_t *custPartNo);

/**
 * @brief Copies the 16-byte customer serial number field without its leading spaces.
 *
 * Cost: O(1). Room: #DECOD_ROOM_CUSTSERIALNO (17 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_CUSTSERIALNO bytes.
 * @param custSerialNo The 16-byte field.
 */
DECOD_API void decod_getStringCustSerialNo(char *text, const uint8_t *custSerialNo);

/**
 * @brief Copies the 8-byte customer revision field without its leading spaces.
 *
 * Cost: O(1). Room: #DECOD_ROOM_CUSTREV (9 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_CUSTREV bytes.
 * @param custRev The 8-byte field.
 */
DECOD_API void decod_getStringCustRev(char *text, const uint8_t *custRev);

/**
 * @brief Writes an 8-byte world-wide name as xxxx-xxxx-xxxx-xxxx in lower-case hex.
 *
 * Cost: O(1). Room: #DECOD_ROOM_WWN (20 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_WWN bytes.
 * @param wwn The 8 bytes, byte 0 first.
 * @return Characters written (19).
 */
DECOD_API int32_t decod_getStringWWN(char *text, const uint8_t *wwn);

/**
 * @brief Writes a 6-byte MAC address as XX:XX:XX:XX:XX:XX in upper-case hex.
 *
 * Cost: O(1). Room: #DECOD_ROOM_MACADDRESS (18 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_MACADDRESS bytes.
 * @param macAddress The 6 bytes, byte 0 first.
 * @retval DECOD_OK always
 */
DECOD_API uint32_t decod_getStringMACAddress(char *text, const uint8_t *macAddress);

/**
 * @brief Writes an IPv4 address in dotted decimal.
 *
 * Cost: O(1). Room: #DECOD_ROOM_IPADDRESS (16 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_IPADDRESS bytes; untouched on failure.
 * @param addressType 4 for IPv4; 6 (IPv6) and others are refused.
 * @param address The 4 address bytes, most significant first.
 * @retval DECOD_E_NOT_SUPPORTED address type 6
 * @retval DECOD_E_INVALID_TYPE an address type other than 4 and 6
 * @retval DECOD_OK the text is written
 */
DECOD_API uint32_t decod_getStringIPAddress(char *text, uint8_t addressType,
                                            const uint8_t *address);

/**
 * @brief Writes a firmware revision as major.minor.build.patch (1.02.0003.04).
 *
 * Cost: O(1). Room: #DECOD_ROOM_FWREVISION (17 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_FWREVISION bytes.
 * @param major Major number, printed as is.
 * @param minor Minor number, at least two digits.
 * @param build Build number, at least four digits.
 * @param patch Patch number, at least two digits.
 * @return Characters written.
 */
DECOD_API int32_t decod_getStringFwRevision(char *text, uint8_t major, uint8_t minor, uint8_t build,
                                            uint8_t patch);

/**
 * @brief Writes a date as "Jan 5, 2007", or "Month(13) 5, 2007" for a month outside 1 to 12.
 *
 * Cost: O(1). Room: #DECOD_ROOM_DATE (22 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_DATE bytes.
 * @param month Month from 1 (January); 0 and above 12 print as a number.
 * @param day Day of the month, printed unchecked.
 * @param year Year, printed unchecked with at least four digits.
 * @return Characters written.
 */
DECOD_API int32_t decod_getStringDate(char *text, uint8_t month, uint8_t day, uint16_t year);

/**
 * @brief Writes a time stamp as local "hh:mm:ss" followed by its date.
 *
 * A stamp whose local year lies outside 0 to 9999, or that the platform cannot convert, writes
 * "Invalid time stamp". Cost: O(1). Room: #DECOD_ROOM_TIME (22 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_TIME bytes.
 * @param timeStamp Seconds since 1970-01-01 00:00:00 UTC, shown in the host's time zone.
 * @return Characters written.
 */
DECOD_API int32_t decod_getStringTime(char *text, int64_t timeStamp);

/**
 * @brief Writes a duration as "N hr N min N sec", leaving out parts that are 0.
 *
 * A duration of 0 writes "0 sec"; hours may exceed 24. Cost: O(1).
 * Room: #DECOD_ROOM_TIMEPERIOD (25 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_TIMEPERIOD bytes.
 * @param duration Duration in seconds.
 */
DECOD_API void decod_getStringTimePeriod(char *text, uint32_t duration);

/**
 * @brief Parses hh:mm:ss into hour, minute and second.
 *
 * Each part is read as at most two characters (after white space; a sign counts); characters
 * after them are ignored. Each consumed ':' becomes a zero byte. Cost: O(length).
 * @param text Writable zero-terminated text.
 * @param[out] hour Hour 0 to 23, stored as soon as it is read.
 * @param[out] minute Minute 0 to 59, stored as soon as it is read.
 * @param[out] second Second 0 to 60.
 * On failure the parts stored before it stay stored.
 * @retval DECOD_E_INVALID_TIME a ':' is missing, a part has no number, or a part is out of range
 * @retval DECOD_OK all three parts are stored
 */
DECOD_API uint32_t decod_retrieveTime(char *text, int32_t *hour, int32_t *minute, int32_t *second);

/**
 * @brief Parses year/month/day into years since 1900, month from 0 and day.
 *
 * The year is read as at most four characters, month and day as at most two. Each consumed '/'
 * becomes a zero byte. Cost: O(length).
 * @param text Writable zero-terminated text.
 * @param[out] year Typed year - 1900 (not range-checked), stored as soon as it is read.
 * @param[out] month Typed month (1 to 12) - 1, stored as soon as it is read.
 * @param[out] day Day of the month, 1 to 31.
 * On failure the parts stored before it stay stored.
 * @retval DECOD_E_INVALID_DATE a '/' is missing, a part has no number, or the month is outside 1
 *   to 12 or the day outside 1 to 31
 * @retval DECOD_OK all three parts are stored
 */
DECOD_API uint32_t decod_retrieveDate(char *text, int32_t *year, int32_t *month, int32_t *day);

/**
 * @brief Parses dotted IPv4 text into 4 address bytes, each number taken modulo 256.
 *
 * Each consumed '.' becomes a zero byte; text after a fourth point is ignored. Cost: O(length).
 * @param text Writable zero-terminated text.
 * @param addressType Must be 4.
 * @param[out] address 4 bytes, most significant first, each stored as soon as it is read;
 *   untouched for a type other than 4, partly filled on a later failure.
 * @retval DECOD_E_NOT_SUPPORTED an address type other than 4
 * @retval DECOD_E_INVALID_IP_ADDRESS fewer than three points, or a number is missing
 * @retval DECOD_OK the four bytes are stored
 */
DECOD_API uint32_t decod_retrieveIPAddress(char *text, uint8_t addressType, uint8_t *address);

/**
 * @brief Turns hex digits, eight at a time, into 32-bit groups stored least significant byte
 * first.
 *
 * The digits 0A0B0C0D give the bytes 0D 0C 0B 0A; a short last group still fills four bytes.
 * Cost: O(digitCount).
 * @param[out] bytes Room for 4 bytes per group of eight digits, rounded up.
 * @param[out] byteCount (digitCount + 1) / 2.
 * @param hexText Digits 0-9, A-F, a-f; null is accepted and writes nothing.
 * @param digitCount Number of digits to read; 0 writes nothing.
 * Nothing is written on failure.
 * @retval DECOD_OK hexText is null or digitCount is 0 (nothing written), or the bytes are stored
 * @retval DECOD_E_INVALID_PARAM one of the first digitCount characters is not a hex digit
 */
DECOD_API uint32_t decod_getBinaryFromString(uint8_t *bytes, uint16_t *byteCount,
                                             const char *hexText, uint16_t digitCount);

/**
 * @brief Compares two texts ignoring ASCII letter case.
 *
 * Other bytes order as signed 8-bit values; a text that is a prefix of the other is the smaller.
 * Cost: O(length).
 * @param first Zero-terminated text.
 * @param second Zero-terminated text.
 * @return -1, 0 or 1 as first orders before, equal to or after second.
 */
DECOD_API int32_t decod_stringCompareNoCase(const char *first, const char *second);

/** @} */

/** @} */

/**
 * @defgroup decod_controller Controller attributes
 * @brief Texts and parsers of the adapter's own attributes: memory, modes, debug level,
 * background-activity rate and coercion method.
 *
 * Everything here is a fixed table; nothing reads an API buffer. The controller information
 * records are in @ref decod_frame. Parsers compare the whole text case-insensitively with their
 * names; nothing is trimmed; on failure the out-value is untouched.
 * @{
 */

/**
 * @brief Name of the controller's cache memory type: 0 "Unknown", 1 "DDR SDRAM".
 * @param memoryType Memory type code.
 * @return Constant text, never null; "Unknown" outside the table. Cost: O(1).
 */
DECOD_API const char *decod_getStringMemoryType(uint8_t memoryType);

/**
 * @brief Name of the controller's flash type: 0 "Unknown", 1 "Flash Memory".
 * @param flashType Flash type code.
 * @return Constant text, never null; "Unknown" outside the table. Cost: O(1).
 */
DECOD_API const char *decod_getStringFlashType(uint8_t flashType);

/**
 * @brief Name of the controller's NVRAM type: 0 "Unknown", 1 "FRAM".
 * @param nvramType NVRAM type code.
 * @return Constant text, never null; "Unknown" outside the table. Cost: O(1).
 */
DECOD_API const char *decod_getStringNvramType(uint8_t nvramType);

/**
 * @brief Whether the controller's memory has ECC: "NO ECC" (0) or "ECC" (1).
 * @param eccType ECC type code.
 * @return Constant text, never null; "Unknown" for other codes. Cost: O(1).
 */
DECOD_API const char *decod_getStringMemoryECCType(uint8_t eccType);

/**
 * @brief The controller's master or slave mode: "Unknown", "Not Applicable", "Master", "Slave".
 * @param masterMode Mode code 0 to 3.
 * @return Constant text, never null; "Unknown" outside the table. Cost: O(1).
 */
DECOD_API const char *decod_getStringMasterMode(uint8_t masterMode);

/**
 * @brief The controller's active or passive mode: "Unknown", "Not Applicable", "Active",
 * "Passive".
 * @param activeMode Mode code 0 to 3.
 * @return Constant text, never null; "Unknown" outside the table. Cost: O(1).
 */
DECOD_API const char *decod_getStringActiveMode(uint8_t activeMode);

/**
 * @brief Name of the controller's command protocol: "Unknown", "Other", "SCSI-2", "SCSI-3".
 * @param cmdProtocol Protocol code 0 to 3.
 * @return Constant text, never null; "Unknown" outside the table. Cost: O(1).
 */
DECOD_API const char *decod_getStringCtrlCmdProtocol(uint8_t cmdProtocol);

/**
 * @brief The cache line size text, which is always "Unknown".
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringCtrlCacheLineSize(void);

/**
 * @brief Writes "unsupported".
 *
 * Cost: O(1). Room: #DECOD_ROOM_SUBSYSINTERCONNECTTYPE (12 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_SUBSYSINTERCONNECTTYPE bytes.
 * @return The caller's text pointer.
 */
DECOD_API char *decod_getStringSubsysInterConnectType(char *text);

/**
 * @brief Name of a controller debug level: Unknown, Debug, Info, Warning, Error, Fatal, Silent.
 * @param debugLevel Debug level code 0 to 6.
 * @return Constant text, never null; "Unknown" above 6. Cost: O(1).
 */
DECOD_API const char *decod_getStringControllerDebugLevel(uint8_t debugLevel);

/**
 * @brief Parses a debug level name, ignoring letter case, into its code.
 *
 * Cost: O(length).
 * @param text Zero-terminated name, e.g. "warning".
 * @param[out] debugLevel Code 0 to 6.
 * @retval DECOD_E_UNKNOWN_DEBUG_LEVEL the text is none of the seven names
 * @retval DECOD_OK the code is stored
 */
DECOD_API uint32_t decod_getControllerDebugLevel(const char *text, uint8_t *debugLevel);

/**
 * @brief Checks that a background-activity rate lies in 1 to 100.
 *
 * Cost: O(1).
 * @param rate Rate in percent; all 32 bits count.
 * @retval DECOD_E_INVALID_BGA_RATE the rate is 0 or above 100
 * @retval DECOD_OK the rate is in range
 */
DECOD_API uint32_t decod_validateBgaRate(uint32_t rate);

/**
 * @brief Parses Low, Medium or High, ignoring letter case, into the rate 25, 50 or 75.
 *
 * Cost: O(length).
 * @param text Zero-terminated name.
 * @param[out] rate Rate in percent.
 * @retval DECOD_E_UNKNOWN_KEYWORD the text is none of the three names
 * @retval DECOD_OK the rate is stored
 */
DECOD_API uint32_t decod_getBgaRate(const char *text, uint8_t *rate);

/**
 * @brief "Low" for rates up to 30, "Medium" up to 70, "High" above.
 * @param rate Rate in percent.
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringBgaRate(uint8_t rate);

/**
 * @brief Parses GBTruncate or GrpRounding, ignoring letter case, into the coercion method 0 or 1.
 *
 * Cost: O(length).
 * @param text Zero-terminated name.
 * @param[out] coercionMethod Method code.
 * @retval DECOD_E_UNKNOWN_KEYWORD the text is neither name
 * @retval DECOD_OK the code is stored
 */
DECOD_API uint32_t decod_getCtrlCoercionMethod(const char *text, uint8_t *coercionMethod);

/**
 * @brief Name of a coercion method: "GBTruncate" (0) or "GrpRounding" (1).
 * @param coercionMethod Method code.
 * @return Constant text, never null; "Unknown" for other codes. Cost: O(1).
 */
DECOD_API const char *decod_getStringCtrlCoercionMethod(uint8_t coercionMethod);

/** @} */

/**
 * @defgroup decod_logdrv Logical drives and RAID levels
 * @brief The RAID level table, logical drive information and settings records, cache policy,
 * status word and op status.
 *
 * Logical drive information records (200 bytes) and settings records (115 bytes, packed) run
 * from buffer offset 64, each beginning with its u16 logical drive ID. Only whole records are
 * looked at. The logical drive status word holds the state in bits 24-31 (0x01 online, 0x02
 * critical, else offline), the activity in bits 8-15 (0x01 rebuilding, 0x02 initializing),
 * initialized in bit 16, predictive failure in bit 17 and synchronized in bit 18.
 * @{
 */

/** @name RAID levels */
/** @{ */

/**
 * @brief Long display name of a RAID level code ("RAID5", "JBOD_INTERNAL", "All").
 * @param raidLevel RAID level code; all 16 bits count.
 * @return Constant text, never null; "Unknown" for a code not in the table. Cost: O(1).
 */
DECOD_API const char *decod_getStringRAIDLevel(uint16_t raidLevel);

/**
 * @brief Parses a typed short RAID level name ("0", "5", "1E", "JBOD_INT", ...) into its code.
 *
 * Letter case is ignored, nothing is trimmed. Cost: O(length).
 * @param text Zero-terminated short name.
 * @param[out] raidLevel RAID level code.
 * @retval DECOD_E_INVALID_PARAM the text is none of the typable short names
 * @retval DECOD_OK the code is stored
 */
DECOD_API uint32_t decod_getRAIDLevel(const char *text, uint16_t *raidLevel);

/**
 * @brief Tests for the hybrid RAID levels RAID10, RAID50, RAID51 and RAID55.
 * @param raidLevel RAID level code; all 16 bits count.
 * @return 1 for codes 0x10, 0x50, 0x51 and 0x55, else 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isHybridRAIDLevel(uint16_t raidLevel);

/** @} */

/** @name Logical drive information and settings records */
/** @{ */

/**
 * @brief Counts the whole 200-byte logical drive information records in the payload.
 *
 * Trailing bytes that do not fill a record are ignored. Cost: O(1).
 * @param buffer Logical drive information buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param[out] count Payload length / 200; not tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getBufferCountLogDrvInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                  uint32_t *count);

/**
 * @brief Locates the first logical drive information record whose ID is at or above ldId.
 *
 * Records are visited in buffer order; asking for the last ID found + 1 steps through sorted
 * records. Cost: O(N) in records.
 * @param buffer Logical drive information buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param ldId Lowest logical drive ID that matches, compared unsigned.
 * @param[out] record The record found, wholly inside the payload; not tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_LD_NOT_FOUND no whole record has an ID at or above ldId
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateBufferLogDrvInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                uint16_t ldId, const uint8_t **record);

/**
 * @brief Locates the first 115-byte logical drive settings record whose ID is at or above ldId.
 *
 * Cost: O(N) in records.
 * @param buffer Logical drive settings buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param ldId Lowest logical drive ID that matches, compared unsigned.
 * @param[out] record The record found, wholly inside the payload; not tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no whole record has an ID at or above ldId
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateBufferLogDrvSettings(const uint8_t *buffer, uint32_t bufferSize,
                                                    uint16_t ldId, const uint8_t **record);

/** @} */

/** @name Logical drive cache policy */
/** @{ */

/**
 * @brief Write policy text of a cache policy word: "WriteThru", "WriteBack", or "NoCache".
 * @param cachePolicy Cache policy word; bit 2 set reads "NoCache", else bit 0 picks back (1) or
 *   through (0).
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringLogDrvWritePolicy(uint32_t cachePolicy);

/**
 * @brief Read policy text of a cache policy word: "ReadCache", "ReadAhead", or "NoCache".
 * @param cachePolicy Cache policy word; bit 2 set reads "NoCache", else bit 1 picks ahead (1) or
 *   cache (0).
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringLogDrvReadPolicy(uint32_t cachePolicy);

/**
 * @brief Combined cache policy text ("WThru/RCache" ... "WBack/RAhead"), or "NoCache".
 * @param cachePolicy Cache policy word; bits 0 to 2 count as for the two texts above.
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringLogDrvCachePolicy(uint32_t cachePolicy);

/**
 * @brief Parses "WriteThru" or "WriteBack" and updates bits 0 and 2 of the cache policy word.
 *
 * Letter case is ignored. Both names clear bit 2; "WriteBack" sets bit 0, "WriteThru" clears it.
 * Cost: O(length).
 * @param text Zero-terminated name.
 * @param[in,out] cachePolicy Cache policy word, updated in place; other bits kept.
 * @retval DECOD_E_INVALID_WRITE_POLICY the text is neither name; the word is untouched
 * @retval DECOD_OK the word is updated
 */
DECOD_API uint32_t decod_getLogDrvWritePolicy(const char *text, uint32_t *cachePolicy);

/**
 * @brief Parses "NoCache", "ReadCache" or "ReadAhead" and updates bits 1 and 2 of the word.
 *
 * "NoCache" sets bit 2; "ReadCache" clears bits 1 and 2; "ReadAhead" clears bit 2 and sets
 * bit 1. Letter case is ignored. Cost: O(length).
 * @param text Zero-terminated name.
 * @param[in,out] cachePolicy Cache policy word, updated in place; other bits kept.
 * @retval DECOD_E_INVALID_READ_POLICY the text is none of the names; the word is untouched
 * @retval DECOD_OK the word is updated
 */
DECOD_API uint32_t decod_getLogDrvReadPolicy(const char *text, uint32_t *cachePolicy);

/** @} */

/** @name Logical drive status word tests */
/** @{ */

/**
 * @brief Tests for state byte 0x01 (online).
 * @param ldStatus Logical drive status word; bits 24-31 count.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isLogDrvOnline(uint32_t ldStatus);

/**
 * @brief Tests for state byte 0x02 (critical).
 * @param ldStatus Logical drive status word; bits 24-31 count.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isLogDrvCritical(uint32_t ldStatus);

/**
 * @brief Tests for a state byte that is neither online nor critical.
 * @param ldStatus Logical drive status word; bits 24-31 count.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isLogDrvOffline(uint32_t ldStatus);

/**
 * @brief Tests for activity byte 0x01 (rebuilding).
 * @param ldStatus Logical drive status word; bits 8-15 count.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isLogDrvRebuilding(uint32_t ldStatus);

/**
 * @brief Tests for activity byte 0x02 (initializing).
 * @param ldStatus Logical drive status word; bits 8-15 count.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isLogDrvInitializing(uint32_t ldStatus);

/**
 * @brief Tests the initialized bit.
 * @param ldStatus Logical drive status word; bit 16 counts.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isLogDrvInitialized(uint32_t ldStatus);

/**
 * @brief Tests the synchronized bit.
 * @param ldStatus Logical drive status word; bit 18 counts.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isLogDrvSynchronized(uint32_t ldStatus);

/** @} */

/** @name Logical drive values */
/** @{ */

/**
 * @brief Tests for a stripe size that is a power of two from 16 to 8192.
 * @param stripeSize Stripe size, in the unit the management API uses; all 32 bits compared.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isSupportedStripeSize(uint32_t stripeSize);

/**
 * @brief Writes the 20 serial number bytes as decimal numbers, last byte first, no separators.
 *
 * Cost: O(1). Room: #DECOD_ROOM_LOGDRVSERIALNO (61 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_LOGDRVSERIALNO bytes.
 * @param serialNo The 20 serial number bytes.
 * @return Characters written (20 to 60).
 */
DECOD_API int32_t decod_getStringLogDrvSerialNo(char *text, const uint8_t *serialNo);

/**
 * @brief Copies at most 32 characters of the user name.
 *
 * A zero is stored at position 32 whatever was copied. Cost: O(1).
 * Room: #DECOD_ROOM_LOGDRVUSERNAME (33 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_LOGDRVUSERNAME bytes.
 * @param userName Zero-terminated name.
 * @return Characters copied, negative when the name was cut.
 */
DECOD_API int32_t decod_getStringLogDrvUserName(char *text, const char *userName);

/** @} */

/** @name Logical drive operational status */
/** @{ */

/**
 * @brief Reduces a logical drive status word to three op status slots.
 *
 * Slot 0 the state (OK, Critical, Offline), slot 1 the activity or initialization, slot 2 the
 * warning (PFA, online drives only); empty slots hold 50. Cost: O(1).
 * @param ldStatus Logical drive status word.
 * @param[out] opStatus #DECOD_OP_STATUS_SLOTS op status codes.
 * @param[out] count Always 3.
 */
DECOD_API void decod_getLogDrvOpStatus(uint32_t ldStatus, uint16_t *opStatus, uint32_t *count);

/**
 * @brief Writes the op status text of the drive's state slot ("OK", "Critical", "Offline").
 *
 * Cost: O(1). Room: #DECOD_ROOM_LOGDRVOPSTATUS (9 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_LOGDRVOPSTATUS bytes.
 * @param ldStatus Logical drive status word.
 */
DECOD_API void decod_getStringLogDrvOpStatus(char *text, uint32_t ldStatus);

/**
 * @brief Writes all filled op status slots of the drive joined by ", ".
 *
 * Cost: O(1). Room: #DECOD_ROOM_LOGDRVOPSTATUSEX (23 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_LOGDRVOPSTATUSEX bytes.
 * @param ldStatus Logical drive status word.
 */
DECOD_API void decod_getStringLogDrvOpStatusEx(char *text, uint32_t ldStatus);

/**
 * @brief "Yes" when the initialized bit is set, else "No".
 * @param ldStatus Logical drive status word; bit 16 counts.
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringLogDrvInitStatus(uint32_t ldStatus);

/**
 * @brief "Yes" when the synchronized bit is set, else "No".
 * @param ldStatus Logical drive status word; bit 18 counts.
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringLogDrvSyncStatus(uint32_t ldStatus);

/** @} */

/** @} */

/**
 * @defgroup decod_phydrv Physical drives
 * @brief Physical drive information entries and settings pages, drive texts and status.
 *
 * An information buffer holds entries grouped by drive, one entry per page, whose owner index
 * (the u16 at entry offset 4, inside the entry) is the drive ID. A settings buffer holds one
 * entry: u16 page at buffer offset 64, u16 drive ID at 68; the page 0 record starts at buffer
 * offset 68, the page 1 record at 72.
 * @{
 */

/** @name Physical drive information and settings */
/** @{ */

/**
 * @brief Counts the physical drives: runs of equal drive IDs among the entries that end within
 * the payload.
 *
 * Cost: O(N) in entries.
 * @param buffer Physical drive information buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param[out] count Number of drives; not tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getBufferCountPhyDrvInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                  uint32_t *count);

/**
 * @brief Locates the head of the first information entry carrying the page and a drive ID at or
 * above pdId.
 *
 * Cost: O(N) in entries.
 * @param buffer Physical drive information buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param pdId Lowest drive ID that matches, compared unsigned.
 * @param page Page asked for, compared with the entry key.
 * @param[out] entry Head of the entry found; not tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no whole entry carries the page and a fitting drive ID
 * @retval DECOD_OK the entry pointer is stored
 */
DECOD_API uint32_t decod_locateBufferPhyDrvInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                uint16_t pdId, uint16_t page,
                                                const uint8_t **entry);

/**
 * @brief Locates the head of the information entry carrying the page and exactly pdId.
 *
 * Runs the at-or-above locate; only the entry it finds is examined. Cost: O(N) in entries.
 * @param buffer Physical drive information buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param pdId Drive ID, all 32 bits compared: above 0xFFFF never matches.
 * @param page Page 0 or 1; judged only once an entry carrying it is found.
 * @param[out] entry Head of the entry found; not tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null, or an entry carries a page other than 0 and 1
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no entry at or above the ID carries the page, or the first one found
 *   belongs to another drive
 * @retval DECOD_OK the entry pointer is stored
 */
DECOD_API uint32_t decod_locateBufferPhyDrvInfoPrecise(const uint8_t *buffer, uint32_t bufferSize,
                                                       uint32_t pdId, uint16_t page,
                                                       const uint8_t **entry);

/**
 * @brief Locates the page 0 settings record (buffer offset 68) when the buffer holds page 0 of
 * drive pdId.
 *
 * Cost: O(1).
 * @param buffer Physical drive settings buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param pdId Drive ID, all 32 bits compared with the u16 at buffer offset 68.
 * @param[out] record The page 0 record; not tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND the payload is below 6 bytes, the page is not 0, or the drive ID
 *   differs
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locatePDPage0Settings(const uint8_t *buffer, uint32_t bufferSize,
                                               uint32_t pdId, const uint8_t **record);

/**
 * @brief Locates the page 1 settings record (buffer offset 72) when the buffer holds page 1.
 *
 * Cost: O(1).
 * @param buffer Physical drive settings buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param pdId Not consulted: the record of whichever drive the buffer holds is handed back.
 * @param[out] record The page 1 record; not tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND the payload is below 6 bytes or the page is not 1
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locatePDPage1Settings(const uint8_t *buffer, uint32_t bufferSize,
                                               uint32_t pdId, const uint8_t **record);

/**
 * @brief Locates the settings record of page 0 or 1 for drive pdId.
 *
 * The page is judged before the buffer is looked at; then the page's locate runs.
 * Cost: O(1).
 * @param buffer Physical drive settings buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param pdId Drive ID (page 0 only).
 * @param page Page selector, 0 or 1.
 * @param[out] record The record; not tested for null.
 * @retval DECOD_E_INVALID_PAGE the page is neither 0 nor 1
 * @retval DECOD_E_INVALID_PARAM the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND as decod_locatePDPage0Settings() or decod_locatePDPage1Settings()
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateBufferPhyDrvSettingsPrecise(const uint8_t *buffer,
                                                           uint32_t bufferSize, uint32_t pdId,
                                                           uint16_t page, const uint8_t **record);

/** @} */

/** @name Physical drive values and text */
/** @{ */

/**
 * @brief Parses a transfer mode name ("UDMA0" to "UDMA5", "MDMA0" to "MDMA2") into its
 * set-features code.
 *
 * Letter case is ignored. Cost: O(length).
 * @param text Zero-terminated name.
 * @param[out] transferMode Set-features code.
 * @retval DECOD_E_UNKNOWN_KEYWORD the text is none of the names; the code is untouched
 * @retval DECOD_OK the code is stored
 */
DECOD_API uint32_t decod_getPDTransferMode(const char *text, uint8_t *transferMode);

/**
 * @brief Ultra DMA text of a DMA mode number: 1 to 6 "UDMA0" to "UDMA5", else "Not Selected".
 * @param dmaMode DMA mode number.
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringPDUltraDMAMode(uint8_t dmaMode);

/**
 * @brief Multiword DMA text of a DMA mode number: 1 to 3 "MDMA0" to "MDMA2", else "Not
 * Selected".
 * @param dmaMode DMA mode number.
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringPDMultiDMAMode(uint8_t dmaMode);

/**
 * @brief Writes the drive location "Encl <n> Slot <n>", or "Unknown" when either is 0xFFFF.
 *
 * Cost: O(1). Room: #DECOD_ROOM_PHYDRVLOCATION (22 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_PHYDRVLOCATION bytes.
 * @param enclosure Enclosure number, printed as is.
 * @param slot Slot number, printed as is.
 */
DECOD_API void decod_getStringPhyDrvLocation(char *text, uint16_t enclosure, uint16_t slot);

/**
 * @brief Drive type text; always "SATA".
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringPhyDrvType(void);

/**
 * @brief Writes the protocol version "<major>.<minor, two digits>", or "Not reported" when
 * either number is 0xFFFF.
 *
 * Cost: O(1). Room: #DECOD_ROOM_PHYDRVPROTOCOLVERSION (13 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_PHYDRVPROTOCOLVERSION bytes.
 * @param major Major version.
 * @param minor Minor version.
 */
DECOD_API void decod_getStringPhyDrvProtocolVersion(char *text, uint16_t major, uint16_t minor);

/**
 * @brief Copies at most 22 characters of the drive model.
 *
 * Cost: O(1). Room: #DECOD_ROOM_PHYDRVMODEL (23 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_PHYDRVMODEL bytes.
 * @param model Zero-terminated model text.
 * @return Characters copied, negative when the model was cut.
 */
DECOD_API int32_t decod_getStringPhyDrvModel(char *text, const char *model);

/**
 * @brief Copies at most 24 characters of the drive serial number.
 *
 * Cost: O(1). Room: #DECOD_ROOM_PHYDRVSERIALNO (25 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_PHYDRVSERIALNO bytes.
 * @param serialNo Zero-terminated serial number.
 * @return Characters copied, negative when it was cut.
 */
DECOD_API int32_t decod_getStringPhyDrvSerialNo(char *text, const char *serialNo);

/**
 * @brief Copies at most 10 characters of the firmware revision.
 *
 * Cost: O(1). Room: #DECOD_ROOM_PHYDRVFIRMWAREREV (11 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_PHYDRVFIRMWAREREV bytes.
 * @param firmwareRev Zero-terminated revision text.
 * @return Characters copied, negative when it was cut.
 */
DECOD_API int32_t decod_getStringPhyDrvFirmwareRev(char *text, const char *firmwareRev);

/**
 * @brief Tests for configuration type 0 (unconfigured).
 * @param configType Configuration type: the low byte of the configuration word.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isPhyDrvUnconfigured(uint8_t configType);

/** @} */

/** @name Physical drive operational and configuration status */
/** @{ */

/**
 * @brief Reduces a physical drive status word to three op status slots.
 *
 * Slot 0 the state, slot 1 the activity, slot 2 the warning; empty slots hold 50. Cost: O(1).
 * @param pdStatus Physical drive status word.
 * @param[out] opStatus #DECOD_OP_STATUS_SLOTS op status codes.
 * @param[out] count Always 3.
 */
DECOD_API void decod_getPhyDrvOpStatus(uint32_t pdStatus, uint16_t *opStatus, uint32_t *count);

/**
 * @brief Writes the op status text of the drive's state slot ("OK", "Missing", "Rebuilding",
 * "Dead").
 *
 * Cost: O(1). Room: #DECOD_ROOM_PHYDRVOPSTATUS (11 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_PHYDRVOPSTATUS bytes.
 * @param pdStatus Physical drive status word.
 */
DECOD_API void decod_getStringPhyDrvOpStatus(char *text, uint32_t pdStatus);

/**
 * @brief Writes all filled op status slots of the drive joined by ", ".
 *
 * Cost: O(1). Room: #DECOD_ROOM_PHYDRVOPSTATUSEX (46 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_PHYDRVOPSTATUSEX bytes.
 * @param pdStatus Physical drive status word.
 */
DECOD_API void decod_getStringPhyDrvOpStatusEx(char *text, uint32_t pdStatus);

/**
 * @brief Writes the configuration status of a physical drive record.
 *
 * "Unconfigured", "Array <id> SeqNo <n>", "[Revert ]Global Spare", "[Revert ]Dedicated Spare" or
 * "Unknown", from the configuration word at record offset 84. Cost: O(1).
 * Room: #DECOD_ROOM_PHYDRVCONFIGSTATUS (24 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_PHYDRVCONFIGSTATUS bytes.
 * @param pdRecord A physical drive record as the management API lays it out, e.g. one located
 *   with decod_locateBufferPhyDrvInfo(); its first 88 bytes are read.
 */
DECOD_API void decod_getStringPhyDrvConfigStatus(char *text, const uint8_t *pdRecord);

/** @} */

/** @} */

/**
 * @defgroup decod_diskarray Disk arrays, capacity, fragments and spares
 * @brief Disk array configuration, settings, array info and transition buffers; array status;
 * RAID capacity arithmetic; the free-space fragment map; spare drives.
 *
 * A configuration buffer holds variable-length disk array configuration records from buffer
 * offset 64. A configuration record holds NL (u16 at record offset 34) array logical drive
 * records and NP (u16 at 36) array physical drive entries of 76 bytes; the entries start at
 * 52 + 4 * max(1, L), L being the u32 at 48, and the logical drive records follow them. The
 * functions that take an `arrayRecord` need one that decod_locateBufferNextDiskArrayCfg() handed
 * back, and those that take a `recordLength` the length it reported; an `ldRecord` must come from
 * decod_locateBufferNextLogDrvInDiskArray() or decod_locateBufferLogDrvInDaPrecise(). Sizes in
 * bytes are u64 and wrap modulo 2^64; records count sectors of 512 bytes.
 * @{
 */

/** @name Disk array configuration records */
/** @{ */

/**
 * @brief Counts the disk array configuration records of a configuration buffer.
 *
 * The count is the number of records that repeated next-record locates hand back. Cost: O(N) in
 * records.
 * @param buffer Configuration buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param[out] count Number of records; tested for null first.
 * @retval DECOD_E_INVALID_PARAM count is null, or the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getBufferCountDiskArrayCfg(const uint8_t *buffer, uint32_t bufferSize,
                                                    uint32_t *count);

/**
 * @brief Locates the first complete configuration record after a buffer offset and reports its
 * length.
 *
 * Pass 0 first, then the buffer offset of the record handed back last. Cost: O(N) in records.
 * @param buffer Configuration buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param prevOffset Buffer offset of the previous record, or 0 to start.
 * @param[out] record The record found; tested for null.
 * @param[out] recordLength Its length in bytes; tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null, or (after the buffer checks) record or
 *   recordLength is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no complete record begins after prevOffset
 * @retval DECOD_OK the record and its length are stored
 */
DECOD_API uint32_t decod_locateBufferNextDiskArrayCfg(const uint8_t *buffer, uint32_t bufferSize,
                                                      uint32_t prevOffset, const uint8_t **record,
                                                      uint32_t *recordLength);

/**
 * @brief Locates the next array physical drive entry of a configuration record after a record
 * offset.
 *
 * Only entries wholly inside the record length are handed back. Cost: O(1).
 * @param arrayRecord A configuration record (see the family's notes).
 * @param recordLength Its length, as the locate reported it.
 * @param prevOffset Record offset of the previous entry, or 0 to start.
 * @param[out] entry The 76-byte entry found; not tested for null.
 * @retval DECOD_E_NOT_FOUND the record is too short for its counts, it has no entries, or no
 *   entry that fits begins after prevOffset
 * @retval DECOD_OK the entry pointer is stored
 */
DECOD_API uint32_t decod_locateBufferNextPhyDrvInDiskArray(const uint8_t *arrayRecord,
                                                           uint32_t recordLength,
                                                           uint32_t prevOffset,
                                                           const uint8_t **entry);

/**
 * @brief Locates the next array logical drive record of a configuration record after a record
 * offset.
 *
 * Cost: O(N) in logical drive records.
 * @param arrayRecord A configuration record (see the family's notes).
 * @param recordLength Its length, as the locate reported it.
 * @param prevOffset Record offset of the previous logical drive record, or 0 to start.
 * @param[out] ldRecord The logical drive record found; not tested for null.
 * @retval DECOD_E_NOT_FOUND no whole logical drive record begins after prevOffset
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateBufferNextLogDrvInDiskArray(const uint8_t *arrayRecord,
                                                           uint32_t recordLength,
                                                           uint32_t prevOffset,
                                                           const uint8_t **ldRecord);

/**
 * @brief Locates the array logical drive record whose logical drive ID equals the one asked for.
 *
 * Cost: O(N) in logical drive records.
 * @param arrayRecord A configuration record (see the family's notes).
 * @param recordLength Its length, as the locate reported it.
 * @param logDrvId Logical drive ID (u16 at record offset 4), all 32 bits compared.
 * @param[out] ldRecord The record found; not tested for null.
 * @retval DECOD_E_NOT_FOUND no whole logical drive record has the ID
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateBufferLogDrvInDaPrecise(const uint8_t *arrayRecord,
                                                       uint32_t recordLength, uint32_t logDrvId,
                                                       const uint8_t **ldRecord);

/**
 * @brief Locates the axle block with the given index inside an array logical drive record.
 *
 * The blocks from axle 0 are walked within the record's own size; each must carry its own index.
 * Cost: O(N) in axles.
 * @param ldRecord An array logical drive record (see the family's notes).
 * @param axleIndex Axle index, from 0.
 * @param[out] axle The axle block; not tested for null.
 * @retval DECOD_E_NOT_FOUND the index is not below the record's axle count
 * @retval DECOD_E_AXLE_NOT_FOUND a block on the way does not fit in the record or carries
 *   another index
 * @retval DECOD_OK the axle pointer is stored
 */
DECOD_API uint32_t decod_locateBufferAxleInLogDrv(const uint8_t *ldRecord, uint16_t axleIndex,
                                                  const uint8_t **axle);

/**
 * @brief Locates the first disk array settings record whose array ID is at or above arrayId.
 *
 * Cost: O(N) in records.
 * @param buffer Disk array settings buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param arrayId Lowest array ID that matches, compared unsigned.
 * @param[out] record The record found; not tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no record has an ID at or above arrayId
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateBufferDiskArraySettings(const uint8_t *buffer, uint32_t bufferSize,
                                                       uint16_t arrayId, const uint8_t **record);

/**
 * @brief Locates the first 186-byte array info record whose array ID is at or above arrayId.
 *
 * Cost: O(N) in records.
 * @param buffer Array information buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param arrayId Lowest array ID that matches, compared unsigned.
 * @param[out] record The record found, wholly inside the payload; not tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no whole record has an ID at or above arrayId
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateBufferNextArrayInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                   uint16_t arrayId, const uint8_t **record);

/**
 * @brief Lists the array IDs that repeated at-or-above locates find, asking for the last ID + 1.
 *
 * The IDs are ascending and distinct. Cost: O(N) in records.
 * @param buffer Array information buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param[out] count Number of IDs listed; tested for null first.
 * @param[out] arrayIds Room for #DECOD_MAX_ARRAY_IDS IDs, or for payload length /
 *   #DECOD_ARRAY_INFO_RECORD_SIZE; tested for null first. Nothing is written on failure.
 * @retval DECOD_E_INVALID_PARAM count or arrayIds is null, or the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_OK the IDs and their count are stored
 */
DECOD_API uint32_t decod_getBufferCountArrayIDs(const uint8_t *buffer, uint32_t bufferSize,
                                                uint32_t *count, uint32_t *arrayIds);

/**
 * @brief Reads the number of transition drive records of a transition buffer (u16 at buffer
 * offset 64).
 *
 * No buffer size is taken: the payload length is trusted. Cost: O(1).
 * @param buffer Transition buffer; null is reported.
 * @param[out] count Record count; set to 0 before any check.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below 256 bytes
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getDANumOfTransitionPD(const uint8_t *buffer, uint32_t *count);

/**
 * @brief Locates a 248-byte transition drive record by its index.
 *
 * Records run from buffer offset 72. Cost: O(1).
 * @param buffer Transition buffer; a null one has no records.
 * @param index Record index, from 0.
 * @param[out] record The record; not tested for null.
 * @retval DECOD_E_NOT_FOUND the index is not below the count (0 for a null or short buffer)
 * @retval DECOD_E_INVALID_BUFFER the payload is too short for the records its count claims
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateDATransitionPD(const uint8_t *buffer, uint32_t index,
                                              const uint8_t **record);

/** @} */

/** @name Disk array status and RAID level support */
/** @{ */

/**
 * @brief Derives the three op status slots (condition, activity, drive warning) of a disk array.
 *
 * Cost: O(N) in drive entries.
 * @param arrayRecord A configuration record (see the family's notes).
 * @param reserved Not read.
 * @param[out] opStatus #DECOD_OP_STATUS_SLOTS op status codes; empty slots hold 50.
 * @param[out] count Always 3.
 */
DECOD_API void decod_getDiskArrayOpStatus(const uint8_t *arrayRecord, uint32_t reserved,
                                          uint16_t *opStatus, uint32_t *count);

/**
 * @brief Writes the text of a disk array's condition.
 *
 * Cost: O(N) in drive entries. Room: #DECOD_ROOM_DISKARRAYOPSTATUS (11 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_DISKARRAYOPSTATUS bytes.
 * @param arrayRecord A configuration record (see the family's notes).
 * @param reserved Not read.
 */
DECOD_API void decod_getStringDiskArrayOpStatus(char *text, const uint8_t *arrayRecord,
                                                uint32_t reserved);

/**
 * @brief Writes a disk array's condition, activity and drive warning joined by ", ".
 *
 * Cost: O(N) in drive entries. Room: #DECOD_ROOM_DISKARRAYOPSTATUSEX (35 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_DISKARRAYOPSTATUSEX bytes.
 * @param arrayRecord A configuration record (see the family's notes).
 * @param reserved Not read.
 */
DECOD_API void decod_getStringDiskArrayOpStatusEx(char *text, const uint8_t *arrayRecord,
                                                  uint32_t reserved);

/**
 * @brief Tests the media patrol enabled bit of an array flags word.
 * @param arrayFlags Array flags word (u32 at configuration record offset 44).
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isDiskArrayMPEnabled(uint32_t arrayFlags);

/**
 * @brief Tests the media patrol running bit of an array flags word.
 * @param arrayFlags Array flags word (u32 at configuration record offset 44).
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isDiskArrayMPRunning(uint32_t arrayFlags);

/**
 * @brief Lists the RAID level codes that a number of drives supports.
 *
 * Cost: O(1).
 * @param driveCount Number of drives.
 * @param[out] raidLevels Room for #DECOD_MAX_SUPPORTED_RAID_LEVELS codes.
 * @param[out] count Number of codes written.
 */
DECOD_API void decod_getSupportedRAIDLevels(uint32_t driveCount, uint16_t *raidLevels,
                                            uint32_t *count);

/**
 * @brief Tests whether a RAID level is supported on a number of drives.
 * @param raidLevel RAID level code.
 * @param driveCount Number of drives.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isSupportedRAIDLevel(uint16_t raidLevel, uint32_t driveCount);

/**
 * @brief Writes the short names of the RAID levels a number of drives supports, separated by
 * spaces.
 *
 * Cost: O(1). Room: #DECOD_ROOM_SUPPORTEDRAIDLEVELS (15 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_SUPPORTEDRAIDLEVELS bytes.
 * @param driveCount Number of drives.
 */
DECOD_API void decod_getStringSupportedRAIDLevels(char *text, uint32_t driveCount);

/** @} */

/** @name RAID capacity arithmetic */
/** @{ */

/**
 * @brief Reports the sum of the physical capacities of a disk array's member drives.
 *
 * The record is trusted: its NP entries are read without a length. Cost: O(N) in drive entries.
 * @param arrayRecord A configuration record (see the family's notes).
 * @param[out] size Bytes.
 * @retval DECOD_OK always
 */
DECOD_API uint32_t decod_getDiskArrayPhysicalSize(const uint8_t *arrayRecord, uint64_t *size);

/**
 * @brief Reports the smallest configurable capacity among a disk array's member drives.
 *
 * 0 for a record without drive entries. Cost: O(N) in drive entries.
 * @param arrayRecord A configuration record (see the family's notes).
 * @param[out] size Bytes.
 * @retval DECOD_OK always
 */
DECOD_API uint32_t decod_getPartitionConfigurableSize(const uint8_t *arrayRecord, uint64_t *size);

/**
 * @brief Reports a disk array's configurable size: its number of drives times the partition
 * configurable size.
 *
 * Cost: O(N) in drive entries.
 * @param arrayRecord A configuration record (see the family's notes).
 * @param[out] size Bytes.
 * @retval DECOD_OK always
 */
DECOD_API uint32_t decod_getDiskArrayConfigurableSize(const uint8_t *arrayRecord, uint64_t *size);

/**
 * @brief Reports a member drive's configurable capacity less the extents of the array's logical
 * drives.
 *
 * The difference wraps when the extents add up to more than the drive offers. Cost: O(N) in
 * drive entries and logical drive records.
 * @param arrayRecord A configuration record (see the family's notes).
 * @param recordLength Its length, as the locate reported it.
 * @param phyDrvId Physical drive ID (u16 at entry offset 0).
 * @param[out] freeSize Bytes.
 * @retval DECOD_E_NOT_FOUND no drive entry inside the record has the ID
 * @retval DECOD_OK the size is stored
 */
DECOD_API uint32_t decod_getDiskArrayPhyDrvFreeSize(const uint8_t *arrayRecord,
                                                    uint32_t recordLength, uint16_t phyDrvId,
                                                    uint64_t *freeSize);

/**
 * @brief Converts a partition size, rounded down to the rounding unit, to the logical size of a
 * RAID level.
 * @param partitionSize Partition size per drive, in bytes.
 * @param driveCount Number of drives.
 * @param raidLevel RAID level code; one the arithmetic does not serve gives 0.
 * @param axleCount Number of axles (RAID 50).
 * @param roundingUnit Rounding unit in bytes (doubled for RAID 1E); 0 means none.
 * @return Logical size in bytes. Cost: O(1).
 */
DECOD_API uint64_t decod_convertPartitionSizeToLogSize(uint64_t partitionSize, uint16_t driveCount,
                                                       uint16_t raidLevel, uint16_t axleCount,
                                                       uint32_t roundingUnit);

/**
 * @brief Converts a physical size to the logical size of a RAID level, through the partition
 * size (physical size / drive count).
 * @param physicalSize Physical size over all drives, in bytes.
 * @param driveCount Number of drives; 0 gives 0.
 * @param raidLevel RAID level code.
 * @param axleCount Number of axles (RAID 50).
 * @param roundingUnit Rounding unit in bytes; 0 means none.
 * @return Logical size in bytes. Cost: O(1).
 */
DECOD_API uint64_t decod_convertPhySizeToLogSize(uint64_t physicalSize, uint16_t driveCount,
                                                 uint16_t raidLevel, uint16_t axleCount,
                                                 uint32_t roundingUnit);

/**
 * @brief Converts a logical size to the partition size a RAID level needs, without rounding.
 * @param logicalSize Logical size in bytes.
 * @param driveCount Number of drives.
 * @param raidLevel RAID level code.
 * @param axleCount Number of axles (RAID 50).
 * @return Partition size in bytes: 0 when the level has no room on so few drives, else at
 * least 1. Cost: O(1).
 */
DECOD_API uint64_t decod_logSizeToPartitionSizeNoRounding(uint64_t logicalSize, uint16_t driveCount,
                                                          uint16_t raidLevel, uint16_t axleCount);

/**
 * @brief Converts a logical size to the partition size a RAID level needs, rounded up to the
 * rounding unit.
 * @param logicalSize Logical size in bytes.
 * @param driveCount Number of drives.
 * @param raidLevel RAID level code.
 * @param axleCount Number of axles (RAID 50).
 * @param roundingUnit Rounding unit in bytes (doubled for RAID 1E); 0 means none.
 * @return Partition size in bytes. Cost: O(1).
 */
DECOD_API uint64_t decod_convertLogSizeToPartitionSize(uint64_t logicalSize, uint16_t driveCount,
                                                       uint16_t raidLevel, uint16_t axleCount,
                                                       uint32_t roundingUnit);

/**
 * @brief Converts a logical size to the physical size a RAID level needs: the rounded partition
 * size times the drive count.
 * @param logicalSize Logical size in bytes.
 * @param driveCount Number of drives.
 * @param raidLevel RAID level code.
 * @param axleCount Number of axles (RAID 50).
 * @param roundingUnit Rounding unit in bytes; 0 means none.
 * @return Physical size in bytes. Cost: O(1).
 */
DECOD_API uint64_t decod_convertLogSizeToPhySize(uint64_t logicalSize, uint16_t driveCount,
                                                 uint16_t raidLevel, uint16_t axleCount,
                                                 uint32_t roundingUnit);

/**
 * @brief Chooses a RAID level and axle count for a number of drives.
 *
 * 1 drive RAID 0, 2 RAID 1, up to 16 RAID 5, up to 256 RAID 50 with one axle per 16 drives
 * begun. Cost: O(1).
 * @param driveCount Number of drives, 1 to 256.
 * @param[out] raidLevel RAID level code.
 * @param[out] axleCount Number of axles.
 * @retval DECOD_E_INVALID_DRIVE_COUNT the drive count is 0 or above 256
 * @retval DECOD_OK the level and axle count are stored
 */
DECOD_API uint32_t decod_getAutoRaidLevelAndAxle(uint32_t driveCount, uint8_t *raidLevel,
                                                 uint16_t *axleCount);

/**
 * @brief Chooses the axle count for a RAID level on a number of drives.
 *
 * Cost: O(1).
 * @param driveCount Number of drives.
 * @param raidLevel RAID level code (low 8 bits).
 * @param[out] axleCount Number of axles.
 * @retval DECOD_OK always
 */
DECOD_API uint32_t decod_getAutoAxle(uint32_t driveCount, uint8_t raidLevel, uint16_t *axleCount);

/**
 * @brief Tests whether an axle count suits a RAID level on a number of drives.
 * @param raidLevel RAID level code.
 * @param axleCount Number of axles.
 * @param driveCount Number of drives.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isValidAxle(uint16_t raidLevel, uint16_t axleCount, uint16_t driveCount);

/** @} */

/** @name Free-space fragment map */
/** @{ */

/**
 * @brief Fills the caller's fragment table with the free space of a disk array.
 *
 * The table: u32 count at 0, then from byte 8 up to #DECOD_MAX_FRAGMENTS slots of a u64 start
 * and a u64 length, both in bytes, in ascending order of start. Cost: O(N) in drive entries and
 * logical drive records.
 * @param arrayRecord A configuration record (see the family's notes).
 * @param recordLength Its length, as the locate reported it.
 * @param[out] fragments The caller's table of #DECOD_FRAGMENT_TABLE_SIZE bytes.
 * @retval DECOD_OK always
 */
DECOD_API uint32_t decod_getDiskArrayFreeFragments(const uint8_t *arrayRecord,
                                                   uint32_t recordLength, uint8_t *fragments);

/**
 * @brief Removes one fragment from a fragment table, moving the later ones down.
 *
 * An index at or beyond the count, or a table whose count is above 32, changes nothing.
 * Cost: O(N) in fragments.
 * @param[in,out] fragments A table that decod_getDiskArrayFreeFragments() filled.
 * @param index Fragment index, from 0.
 */
DECOD_API void decod_removeFragment(uint8_t *fragments, uint32_t index);

/**
 * @brief Reports a disk array's free capacity over all member drives.
 *
 * Cost: O(N) in drive entries and logical drive records.
 * @param arrayRecord A configuration record (see the family's notes).
 * @param recordLength Its length, as the locate reported it.
 * @param[out] size Bytes.
 * @retval DECOD_OK always
 */
DECOD_API uint32_t decod_getDiskArrayAvailableSize(const uint8_t *arrayRecord,
                                                   uint32_t recordLength, uint64_t *size);

/**
 * @brief Reports the largest single allocation a disk array can take over all member drives.
 *
 * Cost: O(N) in drive entries and logical drive records.
 * @param arrayRecord A configuration record (see the family's notes).
 * @param recordLength Its length, as the locate reported it.
 * @param[out] size Bytes.
 * @retval DECOD_OK always
 */
DECOD_API uint32_t decod_getDiskArrayMaxSupportedSize(const uint8_t *arrayRecord,
                                                      uint32_t recordLength, uint64_t *size);

/** @} */

/** @name Spare drives */
/** @{ */

/**
 * @brief Counts the spare records of a spare buffer.
 *
 * Cost: O(N) in records.
 * @param buffer Spare buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param[out] count Number of records; tested for null first.
 * @retval DECOD_E_INVALID_PARAM count is null, or the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getBufferCountSpareInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                 uint32_t *count);

/**
 * @brief Locates the first complete spare record after a buffer offset and reports its length.
 *
 * Cost: O(N) in records.
 * @param buffer Spare buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param prevOffset Buffer offset of the previous record, or 0 to start.
 * @param[out] record The record found; tested for null.
 * @param[out] recordLength Its length in bytes; tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null, or (after the buffer checks) record or
 *   recordLength is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no complete record begins after prevOffset
 * @retval DECOD_OK the record and its length are stored
 */
DECOD_API uint32_t decod_locateBufferNextSpareInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                   uint32_t prevOffset, const uint8_t **record,
                                                   uint32_t *recordLength);

/**
 * @brief Locates the next spare record after a buffer offset that can serve the given disk
 * array.
 *
 * A global spare serves every array, another spare the arrays in its list. Cost: O(N) in
 * records.
 * @param buffer Spare buffer.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param prevOffset Buffer offset of the previous record, or 0 to start.
 * @param arrayId Disk array ID, all 32 bits compared.
 * @param[out] record The record found; not tested for null.
 * @param[out] recordLength Its length in bytes; not tested for null.
 * @retval DECOD_E_NOT_FOUND the buffer fails the standard buffer check, or no further spare
 *   serves the array
 * @retval DECOD_OK the record and its length are stored
 */
DECOD_API uint32_t decod_locateBufferNextSpareInfoOfArray(const uint8_t *buffer,
                                                          uint32_t bufferSize, uint32_t prevOffset,
                                                          uint32_t arrayId, const uint8_t **record,
                                                          uint32_t *recordLength);

/**
 * @brief Names a spare type: "Global" (3), "Dedicated" (2) or "Unknown".
 * @param spareType Spare type; all 32 bits compared.
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringSpareType(uint32_t spareType);

/**
 * @brief Tests whether a spare type is dedicated (2).
 * @param spareType Spare type; all 32 bits compared.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isSpareDedicated(uint32_t spareType);

/**
 * @brief Tests the temporary bit of a spare's flags.
 * @param spareFlags Spare flags word; bit 17 counts.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isSpareTemporary(uint32_t spareFlags);

/**
 * @brief Names the state of a background activity.
 * @param bgaState State code.
 * @return Constant text, never null; "Unknown" outside the table. Cost: O(1).
 */
DECOD_API const char *decod_getStringBGAState(uint8_t bgaState);

/**
 * @brief Names the kind of rebuild in which a spare takes part: Rebuild, Transition or PDM.
 * @param rebuildType Rebuild type code.
 * @return Constant text, never null; "Unknown" outside the table. Cost: O(1).
 */
DECOD_API const char *decod_getStringRebuildType(uint8_t rebuildType);

/** @} */

/** @} */

/**
 * @defgroup decod_activity Progress, statistics and events
 * @brief Background-activity progress records, statistics records and event records.
 *
 * The progress and event counts do not run the standard buffer check: in this order, a null
 * buffer gives #DECOD_E_INVALID_BUFFER, a buffer size below 64 + payload length
 * #DECOD_E_SHORT_BUFFER, a payload that is not a whole number of records
 * #DECOD_E_INVALID_BUFFER. Their count is written only on success and not tested for null.
 * @{
 */

/** @name Rebuild, Ldi, RC and Synch progress */
/** @{ */

/**
 * @brief Counts the 24-byte rebuild progress records.
 *
 * Cost: O(1).
 * @param buffer Rebuild progress buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param[out] count Payload length / 24.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null, or the payload is not a whole number of
 *   records
 * @retval DECOD_E_SHORT_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getBufferCountRebuildProgress(const uint8_t *buffer, uint32_t bufferSize,
                                                       uint32_t *count);

/**
 * @brief Counts the 8-byte Ldi progress records.
 *
 * Cost: O(1).
 * @param buffer Ldi progress buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param[out] count Payload length / 8.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null, or the payload is not a whole number of
 *   records
 * @retval DECOD_E_SHORT_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getBufferCountLdiProgress(const uint8_t *buffer, uint32_t bufferSize,
                                                   uint32_t *count);

/**
 * @brief Counts the 8-byte RC progress records.
 *
 * Cost: O(1).
 * @param buffer RC progress buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param[out] count Payload length / 8.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null, or the payload is not a whole number of
 *   records
 * @retval DECOD_E_SHORT_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getBufferCountRCProgress(const uint8_t *buffer, uint32_t bufferSize,
                                                  uint32_t *count);

/**
 * @brief Counts the 8-byte Synch progress records.
 *
 * Cost: O(1).
 * @param buffer Synch progress buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param[out] count Payload length / 8.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null, or the payload is not a whole number of
 *   records
 * @retval DECOD_E_SHORT_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getBufferCountSynchProgress(const uint8_t *buffer, uint32_t bufferSize,
                                                     uint32_t *count);

/** @} */

/** @name Migration progress */
/** @{ */

/**
 * @brief Counts the complete 144-byte migration progress records, ignoring a partial last one.
 *
 * Cost: O(1).
 * @param buffer Migration progress buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param[out] count Payload length / 144; not tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getBufferCountMigrationProg(const uint8_t *buffer, uint32_t bufferSize,
                                                     uint32_t *count);

/**
 * @brief Locates the first whole migration progress record whose identifier is at or above the
 * one asked for.
 *
 * Cost: O(N) in records.
 * @param buffer Migration progress buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param identifier Lowest identifier (u16 at record offset 0) that matches.
 * @param[out] record The record found; not tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no whole record has an identifier at or above the one asked for
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateBufferMigrationProg(const uint8_t *buffer, uint32_t bufferSize,
                                                   uint16_t identifier, const uint8_t **record);

/** @} */

/**
 * @name Statistics
 * A u8 record count at buffer offset 64, then records from buffer offset 72 whose first byte is
 * their identifier: 172 bytes for type 2, 176 for type 3, 124 for type 4, 156 for type 5 (type 1
 * is counted but has no record layout). Out-pointers are not tested.
 */
/** @{ */

/**
 * @brief Reads the record count of a statistics buffer of type 1 to 5.
 *
 * Cost: O(1).
 * @param buffer Statistics buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param statsType Statistics type, 1 to 5.
 * @param[out] count The u8 count, zero-extended; set to 0 for an unknown type.
 * @retval DECOD_E_INVALID_PARAM the buffer is null, or (after the buffer checks) the type is not
 *   1 to 5
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length, or an empty
 *   payload (no count byte)
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getBufferCountStats(const uint8_t *buffer, uint32_t bufferSize,
                                             uint8_t statsType, uint32_t *count);

/**
 * @brief Locates the first statistics record whose identifier byte is at or above the one asked
 * for.
 *
 * Cost: O(N) in records.
 * @param buffer Statistics buffer.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param identifier Lowest identifier that matches; all 32 bits compared with the byte.
 * @param statsType Statistics type, 2 to 5 (type 1 has no record layout).
 * @param[out] record The record found, wholly inside the payload.
 * @retval DECOD_E_NOT_FOUND the count fails for any reason or is 0; or (after the type check) a
 *   record would cross the payload end or none matches
 * @retval DECOD_E_INVALID_PARAM type 1 with a count above 0
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateBufferStatistics(const uint8_t *buffer, uint32_t bufferSize,
                                                uint32_t identifier, uint8_t statsType,
                                                const uint8_t **record);

/** @} */

/**
 * @name Event records
 * 160-byte records from buffer offset 64: u16 device number at record offset 6, u16 event code at
 * 12, u16 event class at 14.
 */
/** @{ */

/**
 * @brief Counts the 160-byte event records.
 *
 * Cost: O(1).
 * @param buffer Event buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param[out] count Payload length / 160.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null, or the payload is not a whole number of
 *   records
 * @retval DECOD_E_SHORT_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getBufferCountEventInfo(const uint8_t *buffer, uint32_t bufferSize,
                                                 uint32_t *count);

/**
 * @brief Writes an event time stamp as local date and time, e.g. "Jan 1, 1970 00:00:00".
 *
 * Cost: O(1). Room: #DECOD_ROOM_EVENTTIMESTAMP (22 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_EVENTTIMESTAMP bytes.
 * @param timeStamp Unsigned seconds since 1970 UTC (up to February 2106), shown in the host's
 *   time zone.
 * @return Characters written.
 */
DECOD_API int32_t decod_getStringEventTimeStamp(char *text, uint32_t timeStamp);

/**
 * @brief Writes the device an event record concerns as a short name and number, e.g. "LD 3".
 *
 * A class outside 1 to 26 writes "0x<class>-<number>". Cost: O(1).
 * Room: #DECOD_ROOM_EVENTDEVICEID (13 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_EVENTDEVICEID bytes.
 * @param eventRecord An event record of the event buffer; its first 16 bytes are read.
 * @return Characters written.
 */
DECOD_API int32_t decod_getStringEventDeviceId(char *text, const uint8_t *eventRecord);

/**
 * @brief Accepts an event location type of 1, 2 or 4.
 *
 * Cost: O(1).
 * @param locationType Event location type.
 * @retval DECOD_OK the type is 1, 2 or 4
 * @retval DECOD_E_INVALID_EVENT_LOCATION any other type (needs all 32 bits of the result)
 */
DECOD_API uint32_t decod_validateEventLocation(uint8_t locationType);

/** @} */

/** @} */

/**
 * @defgroup decod_iscsi iSCSI
 * @brief iSCSI ports, node settings, statistics, discovery, sessions, nodes, initiators, LMM
 * entries and CHAP records; their flags and texts.
 *
 * iSCSI buffers carry no buffer size: these functions trust the payload length in the header.
 * A counted buffer has a head of H payload bytes that holds the record count N, then N records
 * of S bytes (the smallest size, where records vary). Every count sets its count to 0 first,
 * then: a null buffer gives #DECOD_E_INVALID_BUFFER, a payload below H + S gives
 * #DECOD_E_INVALID_BUFFER, else N is stored. A locate runs that count (a failed count leaves N
 * at 0) and then makes its checks in its family's order:
 *
 * - Buffer first (port settings, port data, TCP/IP data and settings, SLP, sessions): a null
 *   buffer gives #DECOD_E_INVALID_BUFFER; a payload below H + S x N gives
 *   #DECOD_E_INVALID_BUFFER; no record to hand back (N = 0, or an index not below N) gives the
 *   family's missing code (#DECOD_E_PORT_NOT_FOUND for port settings, else
 *   #DECOD_E_NOT_FOUND); a port ID that no record carries gives #DECOD_E_NOT_FOUND.
 * - Not found first (iSNS, node info, initiators, LMM entries): no record to hand back (also a
 *   null buffer or a failed count) gives the family's missing code (#DECOD_E_NOT_FOUND,
 *   #DECOD_E_INITIATOR_NOT_FOUND, #DECOD_E_LMM_ENTRY_NOT_FOUND); then a payload below
 *   H + S x N gives #DECOD_E_INVALID_BUFFER; node info and LMM entries, whose records vary in
 *   size, also give #DECOD_E_INVALID_BUFFER when a record on the way runs past the payload.
 * - Count first (CHAP records, numbered from 1): a failed count is passed back
 *   (#DECOD_E_INVALID_BUFFER); a payload below H + S x N gives #DECOD_E_INVALID_BUFFER; a
 *   number outside 1 to N gives #DECOD_E_NOT_FOUND.
 *
 * The same buffers, each family's locate side by side (IB #DECOD_E_INVALID_BUFFER, NF
 * #DECOD_E_NOT_FOUND, PNF #DECOD_E_PORT_NOT_FOUND, INF #DECOD_E_INITIATOR_NOT_FOUND, LNF
 * #DECOD_E_LMM_ENTRY_NOT_FOUND). Shapes: null buffer; payload H - 1; payload H; payload
 * H + S - 1 with N = 1 written; payload H + S with N = 0; payload H + S with N = 1, and one byte
 * more, asking for the first record; N = 2 in H + 2S - 1, asking for the last record and past
 * it; N = 2 in H + 2S, the same two; an N so large that S x N wraps in 32 bits. "Past" asks for
 * index N, or a port ID no record carries.
 *
 *     family         null  H-1   H     H+S-1 N=0   N=1   N=1+1 short short last  past  huge
 *                                                              last  past
 *     port settings  IB    IB    PNF   PNF   PNF   OK    OK    IB    IB    OK    NF    IB
 *     port data      IB    IB    NF    NF    NF    OK    OK    IB    IB    OK    NF    IB
 *     SLP            IB    IB    NF    NF    NF    OK    OK    IB    IB    OK    NF    IB
 *     iSNS           NF    NF    NF    NF    NF    OK    OK    IB    IB    OK    NF    IB
 *     sessions       IB    IB    NF    NF    NF    OK    OK    IB    IB    OK    NF    IB
 *     node info      NF    NF    NF    NF    NF    OK    OK    IB    NF    OK    NF    IB
 *     initiators     INF   INF   INF   INF   INF   OK    OK    IB    INF   OK    INF   IB
 *     LMM entries    LNF   LNF   LNF   LNF   LNF   OK    OK    IB    LNF   OK    LNF   IB
 *     CHAP records   IB    IB    IB    IB    NF    OK    OK    IB    IB    OK    NF    IB
 *
 *
 * Node info settings and the port and session statistics hold no count; their own checks are
 * given with them. Flag tests look at one bit and return 1 or 0.
 * @{
 */

/** @name iSCSI node and port flags */
/** @{ */

/**
 * @brief Tests bit 0 of a node flags value: the iSCSI node is enabled.
 * @param flags Node flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isiSCSINodeEnabled(uint32_t flags);
/**
 * @brief Tests bit 0 of a node flags value: immediate data is enabled.
 * @param flags Node flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isiSCSINodeImmediateDataEnabled(uint32_t flags);
/**
 * @brief Tests bit 0 of a port flags value: markers are enabled on the port.
 * @param flags Port flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isiSCSIPortMarkerEnabled(uint32_t flags);
/**
 * @brief Tests bit 1 of a node flags value: initial R2T is enabled.
 * @param flags Node flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isiSCSINodeInitialR2TEnabled(uint32_t flags);
/**
 * @brief Tests bit 2 of a node flags value: the header digest is enabled.
 * @param flags Node flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isiSCSINodeHeaderDigestEnabled(uint32_t flags);
/**
 * @brief Tests bit 2 of a flags value: device access control is enabled.
 * @param flags Flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isiSCSIDeviceAccessControlEnabled(uint32_t flags);
/**
 * @brief Tests bit 3 of a node flags value: the data digest is enabled.
 * @param flags Node flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isiSCSINodeDataDigestEnabled(uint32_t flags);
/**
 * @brief Tests bit 4 of a node flags value: one-way CHAP authentication is enabled.
 * @param flags Node flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isiSCSINodeUniChapAuthEnabled(uint32_t flags);
/**
 * @brief Tests bit 5 of a node flags value: node access control is enabled.
 * @param flags Node flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isiSCSINodeAccessControlEnabled(uint32_t flags);
/**
 * @brief Tests bit 6 of a node flags value: data PDUs are delivered in order.
 * @param flags Node flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isiSCSINodeDataPDUInorderEnabled(uint32_t flags);
/**
 * @brief Tests bit 7 of a node flags value: data sequences are delivered in order.
 * @param flags Node flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isiSCSINodeDataSeqInorderEnabled(uint32_t flags);
/**
 * @brief Tests bit 8 of a node flags value: two-way CHAP authentication is enabled.
 * @param flags Node flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isiSCSINodeBiChapAuthEnabled(uint32_t flags);

/** @} */

/** @name iSCSI node and session texts */
/** @{ */

/**
 * @brief Names a node status by its bit 0: "Up" or "Down".
 * @param nodeStatus Node status; bit 0 counts.
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringISCSINodeStatus(uint32_t nodeStatus);
/**
 * @brief Names a port digest method: "CRC-32" for 1, "None" otherwise.
 * @param digestMethod Digest method code.
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringISCSIPortDigestMethod(uint8_t digestMethod);
/**
 * @brief Names a session state: "Active" for 4, "Failed" otherwise.
 * @param sessionState Session state; all 32 bits compared.
 * @return Constant text. Cost: O(1).
 */
DECOD_API const char *decod_getStringISCSISessionState(uint32_t sessionState);
/**
 * @brief Names a session device type: "Initiator", "Target" or "Unknown".
 * @param deviceType Device type; all 32 bits compared.
 * @return Constant text, never null. Cost: O(1).
 */
DECOD_API const char *decod_getStringISCSISessionDeviceType(uint32_t deviceType);
/**
 * @brief Writes the 6-byte session ISID as 12 lower-case hex digits.
 *
 * Cost: O(1). Room: #DECOD_ROOM_ISCSISESSIONISID (13 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_ISCSISESSIONISID bytes.
 * @param isid The 6 ISID bytes, byte 0 first.
 * @return Characters written (12).
 */
DECOD_API int32_t decod_getStringISCSISessionISID(char *text, const uint8_t *isid);

/** @} */

/**
 * @name iSCSI port settings
 * Count u16 at buffer offset 68, H = 8, records of 16 bytes with the u16 port ID at record
 * offset 2. Buffer first; no port at all gives #DECOD_E_PORT_NOT_FOUND.
 */
/** @{ */

/**
 * @brief Counts the port setting records.
 *
 * Cost: O(1).
 * @param buffer Port settings buffer; null is reported.
 * @param[out] count N; set to 0 before any check.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below H + S
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getISCSINumOfPortSettings(const uint8_t *buffer, uint32_t *count);
/**
 * @brief Locates the first port setting record carrying the given port ID.
 *
 * Cost: O(N) in records.
 * @param buffer Port settings buffer; null is reported.
 * @param portId Port ID, all 32 bits compared with the u16 field.
 * @param[out] record The record found; not tested for null.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null, or its payload is below H + S x N
 * @retval DECOD_E_PORT_NOT_FOUND the buffer holds no port (N = 0, or the count failed)
 * @retval DECOD_E_NOT_FOUND no record carries the port ID
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateISCSIPortSetting(const uint8_t *buffer, uint32_t portId,
                                                const uint8_t **record);

/** @} */

/**
 * @name iSCSI port data
 * One buffer layout under three names: count u16 at buffer offset 68, H = 8, records of 32 bytes
 * with the u16 port ID at record offset 0. Buffer first.
 */
/** @{ */

/**
 * @brief Counts the port data records.
 *
 * Cost: O(1).
 * @param buffer Port data buffer; null is reported.
 * @param[out] count N; set to 0 before any check.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below H + S
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getISCSINumOfPorts(const uint8_t *buffer, uint32_t *count);
/**
 * @brief Counts the TCP/IP port records of a port data buffer.
 *
 * Cost: O(1).
 * @param buffer Port data buffer; null is reported.
 * @param[out] count N; set to 0 before any check.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below H + S
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getISCSINumOfTcpIpPorts(const uint8_t *buffer, uint32_t *count);
/**
 * @brief Counts the TCP/IP settings records of a port data buffer.
 *
 * Cost: O(1).
 * @param buffer Port data buffer; null is reported.
 * @param[out] count N; set to 0 before any check.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below H + S
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getISCSINumOfTcpIpSettings(const uint8_t *buffer, uint32_t *count);
/**
 * @brief Locates the first port data record carrying the given port ID.
 *
 * Cost: O(N) in records.
 * @param buffer Port data buffer; null is reported.
 * @param portId Port ID, all 32 bits compared with the u16 field.
 * @param[out] record The record found; not tested for null.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null, or its payload is below H + S x N
 * @retval DECOD_E_NOT_FOUND N is 0 (also after a failed count), or no record carries the port ID
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateISCSIPortData(const uint8_t *buffer, uint32_t portId,
                                             const uint8_t **record);
/**
 * @brief Locates the first TCP/IP data record carrying the given port ID.
 *
 * Cost: O(N) in records.
 * @param buffer Port data buffer; null is reported.
 * @param portId Port ID, all 32 bits compared with the u16 field.
 * @param[out] record The record found; not tested for null.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null, or its payload is below H + S x N
 * @retval DECOD_E_NOT_FOUND N is 0 (also after a failed count), or no record carries the port ID
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateISCSITcpIpData(const uint8_t *buffer, uint32_t portId,
                                              const uint8_t **record);
/**
 * @brief Locates the first TCP/IP settings record carrying the given port ID.
 *
 * Cost: O(N) in records.
 * @param buffer Port data buffer; null is reported.
 * @param portId Port ID, all 32 bits compared with the u16 field.
 * @param[out] record The record found; not tested for null.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null, or its payload is below H + S x N
 * @retval DECOD_E_NOT_FOUND N is 0 (also after a failed count), or no record carries the port ID
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateISCSITcpIpSettings(const uint8_t *buffer, uint32_t portId,
                                                  const uint8_t **record);

/** @} */

/** @name iSCSI node info settings */
/** @{ */

/**
 * @brief Locates the 332-byte node info setting record with the given index when it lies wholly
 * in the payload.
 *
 * Records run from payload offset 16; no count is read. Cost: O(1).
 * @param buffer Node info settings buffer; null is reported.
 * @param index Record index, from 0.
 * @param[out] record The record; not tested for null.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null, its payload is below 348 bytes, or the
 *   record does not lie wholly in the payload
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateISCSINodeInfoSetting(const uint8_t *buffer, uint32_t index,
                                                    const uint8_t **record);

/** @} */

/**
 * @name iSCSI statistics
 * A u16 marker at buffer offset 68 (1 when the record is there) and the record at buffer offset
 * 72: 288 bytes for ports, with its u16 bound at record offset 0; 216 bytes for sessions, bound at
 * record offset 2.
 */
/** @{ */

/**
 * @brief Locates the port statistics record when it is marked present and its bound is not below
 * the number asked for.
 *
 * Cost: O(1).
 * @param buffer Port statistics buffer; null is reported.
 * @param statsNumber Number asked for, compared with the bound.
 * @param[out] record The record; not tested for null.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below 296 bytes
 * @retval DECOD_E_NOT_FOUND the marker is not 1, or the bound is below statsNumber
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateISCSIPortStats(const uint8_t *buffer, uint32_t statsNumber,
                                              const uint8_t **record);
/**
 * @brief Locates the session statistics record when it is marked present and its bound is not
 * below the number asked for.
 *
 * Cost: O(1).
 * @param buffer Session statistics buffer; null is reported.
 * @param statsNumber Number asked for, compared with the bound.
 * @param[out] record The record; not tested for null.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below 224 bytes
 * @retval DECOD_E_NOT_FOUND the marker is not 1, or the bound is below statsNumber
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateISCSISessStats(const uint8_t *buffer, uint32_t statsNumber,
                                              const uint8_t **record);

/** @} */

/**
 * @name iSCSI SLP discovery
 * Count u16 at buffer offset 68, H = 6, records of 24 bytes with the u16 port ID at record
 * offset 6. Buffer first.
 */
/** @{ */

/**
 * @brief Counts the SLP records.
 *
 * Cost: O(1).
 * @param buffer SLP buffer; null is reported.
 * @param[out] count N; set to 0 before any check.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below H + S
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getISCSINumOfSLPPort(const uint8_t *buffer, uint32_t *count);
/**
 * @brief Locates the first SLP record carrying the given port ID.
 *
 * Cost: O(N) in records.
 * @param buffer SLP buffer; null is reported.
 * @param portId Port ID, all 32 bits compared with the u16 field.
 * @param[out] record The record found; not tested for null.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null, or its payload is below H + S x N
 * @retval DECOD_E_NOT_FOUND N is 0 (also after a failed count), or no record carries the port ID
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateISCSISLPData(const uint8_t *buffer, uint32_t portId,
                                            const uint8_t **record);

/** @} */

/**
 * @name iSCSI iSNS discovery
 * Count u16 at buffer offset 68, H = 8, records of 312 bytes with the u16 port ID at record
 * offset 0. Not found first.
 */
/** @{ */

/**
 * @brief Counts the iSNS records.
 *
 * Cost: O(1).
 * @param buffer iSNS buffer; null is reported.
 * @param[out] count N; set to 0 before any check.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below H + S
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getISCSINumOfISNSPort(const uint8_t *buffer, uint32_t *count);
/**
 * @brief Locates the first iSNS record carrying the given port ID.
 *
 * Cost: O(N) in records.
 * @param buffer iSNS buffer; a null one has no records.
 * @param portId Port ID, all 32 bits compared with the u16 field.
 * @param[out] record The record found; not tested for null.
 * @retval DECOD_E_NOT_FOUND N is 0 (also for a null buffer or a failed count); or, after the
 *   payload check, no record carries the port ID
 * @retval DECOD_E_INVALID_BUFFER the payload is below H + S x N
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateISCSIISNSData(const uint8_t *buffer, uint32_t portId,
                                             const uint8_t **record);

/** @} */

/**
 * @name iSCSI sessions
 * Count u16 at buffer offset 70, H = 8, records of 448 bytes. Buffer first.
 */
/** @{ */

/**
 * @brief Counts the session records.
 *
 * Cost: O(1).
 * @param buffer Session buffer; null is reported.
 * @param[out] count N; set to 0 before any check.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below H + S
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getISCSINumOfSessions(const uint8_t *buffer, uint32_t *count);
/**
 * @brief Locates the session record with the given index.
 *
 * Cost: O(1).
 * @param buffer Session buffer; null is reported.
 * @param index Record index, from 0.
 * @param[out] record The record; not tested for null.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null, or its payload is below H + S x N
 * @retval DECOD_E_NOT_FOUND the index is not below N (N is 0 after a failed count)
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateISCSISessionData(const uint8_t *buffer, uint32_t index,
                                                const uint8_t **record);

/** @} */

/**
 * @name iSCSI node info
 * Count u32 at buffer offset 64, H = 4, records of 296 bytes plus m 16-byte items (m the u32 at
 * record offset 288; room for one item even when m is 0). Not found first.
 */
/** @{ */

/**
 * @brief Counts the node info records.
 *
 * Cost: O(1).
 * @param buffer Node info buffer; null is reported.
 * @param[out] count N; set to 0 before any check.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below H + S (316 bytes)
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getNodeInfoNumOfNode(const uint8_t *buffer, uint32_t *count);
/**
 * @brief Locates the node info record with the given index by walking the variable-length
 * records.
 *
 * The record handed back lies wholly in the payload, items included. Cost: O(N) in records.
 * @param buffer Node info buffer; a null one has no records.
 * @param index Record index, from 0.
 * @param[out] record The record; not tested for null.
 * @retval DECOD_E_NOT_FOUND the index is not below N (N is 0 for a null buffer or a failed count)
 * @retval DECOD_E_INVALID_BUFFER the payload is below H + S x N, or a record up to the one asked
 *   for runs past the payload
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateNodeInfoData(const uint8_t *buffer, uint32_t index,
                                            const uint8_t **record);

/** @} */

/**
 * @name iSCSI initiators
 * Count u16 at buffer offset 64, H = 8, records of 264 bytes. Not found first.
 */
/** @{ */

/**
 * @brief Counts the initiator records.
 *
 * Cost: O(1).
 * @param buffer Initiator buffer; null is reported.
 * @param[out] count N; set to 0 before any check.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below H + S
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getNumOfInitiator(const uint8_t *buffer, uint32_t *count);
/**
 * @brief Locates the initiator record with the given index.
 *
 * Cost: O(1).
 * @param buffer Initiator buffer; a null one has no records.
 * @param index Record index, from 0.
 * @param[out] record The record; not tested for null.
 * @retval DECOD_E_INITIATOR_NOT_FOUND the index is not below N (N is 0 for a null buffer or a
 *   failed count)
 * @retval DECOD_E_INVALID_BUFFER the payload is below H + S x N
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateBufferInitiator(const uint8_t *buffer, uint32_t index,
                                               const uint8_t **record);

/** @} */

/**
 * @name iSCSI LMM entries
 * Count u16 at buffer offset 64, H = 8, entries of 264 bytes plus m 8-byte items (m the u8 at
 * entry offset 258; room for one item even when m is 0). Not found first.
 */
/** @{ */

/**
 * @brief Counts the LMM entries.
 *
 * Cost: O(1).
 * @param buffer LMM buffer; null is reported.
 * @param[out] count N; set to 0 before any check.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below H + S (280 bytes)
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getNumOfLMMEntry(const uint8_t *buffer, uint32_t *count);
/**
 * @brief Locates the LMM entry with the given index by walking the variable-length entries.
 *
 * The entry handed back lies wholly in the payload, items included. Cost: O(N) in entries.
 * @param buffer LMM buffer; a null one has no entries.
 * @param index Entry index, from 0.
 * @param[out] entry The entry; not tested for null.
 * @retval DECOD_E_LMM_ENTRY_NOT_FOUND the index is not below N (N is 0 for a null buffer or a
 *   failed count)
 * @retval DECOD_E_INVALID_BUFFER the payload is below H + S x N, or an entry up to the one asked
 *   for runs past the payload
 * @retval DECOD_OK the entry pointer is stored
 */
DECOD_API uint32_t decod_locateBufferLMMEntry(const uint8_t *buffer, uint32_t index,
                                              const uint8_t **entry);

/** @} */

/**
 * @name iSCSI CHAP records
 * Count u32 at buffer offset 64, H = 16, records of 368 bytes, numbered from 1. Count first.
 */
/** @{ */

/**
 * @brief Counts the CHAP records.
 *
 * Cost: O(1).
 * @param buffer CHAP buffer; null is reported.
 * @param[out] count N; set to 0 before any check.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null or its payload is below H + S (384 bytes)
 * @retval DECOD_OK the count is stored
 */
DECOD_API uint32_t decod_getChapNumOfRecords(const uint8_t *buffer, uint32_t *count);
/**
 * @brief Locates the CHAP record with the given number.
 *
 * Cost: O(1).
 * @param buffer CHAP buffer; null is reported.
 * @param recordNumber Record number, from 1.
 * @param[out] record The record; not tested for null.
 * @retval DECOD_E_INVALID_BUFFER the count fails (null buffer, payload below H + S), or the
 *   payload is below H + S x N
 * @retval DECOD_E_NOT_FOUND the number is 0 or above N
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateChapRecord(const uint8_t *buffer, uint32_t recordNumber,
                                          const uint8_t **record);
/**
 * @brief Parses "Local" (0) or "Peer" (1), ignoring case, into a CHAP flag type.
 *
 * Cost: O(length).
 * @param text Zero-terminated name.
 * @param[out] flagType Flag type.
 * @retval DECOD_E_UNKNOWN_KEYWORD the text is neither name
 * @retval DECOD_OK the flag type is stored
 */
DECOD_API uint32_t decod_getChapFlagType(const char *text, uint32_t *flagType);
/**
 * @brief Names a CHAP flag type: "Local", "Peer" or "Unknown".
 * @param flagType Flag type; all 32 bits compared.
 * @return Constant text, never null. Cost: O(1).
 */
DECOD_API const char *decod_getStringChapFlagType(uint32_t flagType);

/** @} */

/** @name iSCSI SLP and iSNS flags */
/** @{ */

/**
 * @brief Tests bit 0 of an SLP flags value: a directory agent is used.
 * @param flags SLP flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isSLPUseDA(uint8_t flags);
/**
 * @brief Tests bit 1 of an SLP flags value: the service agent is enabled.
 * @param flags SLP flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isSLPSAEnabled(uint8_t flags);
/**
 * @brief Tests bit 2 of an SLP flags value: the directory agent address is found automatically.
 * @param flags SLP flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isSLPAutoDAIP(uint8_t flags);
/**
 * @brief Tests bit 0 of an iSNS flags value: iSNS is enabled.
 * @param flags iSNS flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isISNSEnabled(uint8_t flags);
/**
 * @brief Tests bit 1 of an iSNS flags value: the iSNS server address is found automatically.
 * @param flags iSNS flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isISNSAutoIP(uint8_t flags);
/**
 * @brief Tests bit 2 of an iSNS flags value: ESI is enabled.
 * @param flags iSNS flags value.
 * @return 1 or 0. Cost: O(1).
 */
DECOD_API uint8_t decod_isISNSEsiEnabled(uint8_t flags);

/** @} */

/** @} */

/**
 * @defgroup decod_enclosure Enclosure, FRU, missing drives and network settings
 * @brief Enclosure sensors and power, their texts, missing physical drives, FRU information and
 * network settings.
 * @{
 */

/**
 * @name Enclosure status values
 * The enclosure status buffer is a packed run of bytes from buffer offset 64, laid out by the
 * element counts record (u8 counts: fans F at offset 0, power supplies P at 1, slots L at 2,
 * temperature sensors T at 4, voltage sensors V at 8): fan statuses, power supply statuses, slot
 * locations, 2 unread bytes, temperatures, 3 unread bytes, voltages, fan speed codes, then six
 * closing bytes at X = 69 + 2F + P + L + T + V. The accessors check nothing and cannot fail:
 * the caller passes a valid element counts record and status buffer, an index below the count of
 * its kind, and a buffer that holds the whole run (11 + 2F + P + L + T + V payload bytes); the
 * payload length is not read. Each costs O(1).
 */
/** @{ */

/**
 * @brief Returns the status byte of a fan.
 * @param elementCounts The element counts record; not needed here but kept for a uniform shape.
 * @param fanIndex Fan index, from 0, below F.
 * @param buffer Enclosure status buffer.
 * @return The fan's status byte.
 */
DECOD_API uint8_t decod_getEnclFanStatus(const uint8_t *elementCounts, uint8_t fanIndex,
                                         const uint8_t *buffer);

/**
 * @brief Returns the status byte of a power supply.
 * @param elementCounts The element counts record.
 * @param psuIndex Power supply index, from 0, below P.
 * @param buffer Enclosure status buffer.
 * @return The power supply's status byte.
 */
DECOD_API uint8_t decod_getEnclPsuStatus(const uint8_t *elementCounts, uint8_t psuIndex,
                                         const uint8_t *buffer);

/**
 * @brief Returns the location byte of a slot.
 * @param elementCounts The element counts record.
 * @param slotIndex Slot index, from 0, below L.
 * @param buffer Enclosure status buffer.
 * @return The slot's location byte.
 */
DECOD_API uint8_t decod_getEnclSlotLocation(const uint8_t *elementCounts, uint8_t slotIndex,
                                            const uint8_t *buffer);

/**
 * @brief Returns the reading of a temperature sensor.
 * @param elementCounts The element counts record.
 * @param sensorIndex Sensor index, from 0, below T.
 * @param buffer Enclosure status buffer.
 * @return Whole degrees Celsius.
 */
DECOD_API uint8_t decod_getEnclTemperature(const uint8_t *elementCounts, uint8_t sensorIndex,
                                           const uint8_t *buffer);

/**
 * @brief Returns the raw reading of a voltage sensor.
 * @param elementCounts The element counts record.
 * @param sensorIndex Sensor index, from 0, below V.
 * @param buffer Enclosure status buffer.
 * @return Whole volts in the high nibble, tenths in the low nibble.
 */
DECOD_API uint8_t decod_getEnclVoltage(const uint8_t *elementCounts, uint8_t sensorIndex,
                                       const uint8_t *buffer);

/**
 * @brief Returns the speed of a fan.
 * @param elementCounts The element counts record.
 * @param fanIndex Fan index, from 0, below F.
 * @param buffer Enclosure status buffer.
 * @return Revolutions per minute: 1,350,000 / (4 x speed code), rounded down; 0 when the speed
 * code is 0.
 */
DECOD_API uint32_t decod_getEnclFanSpeed(const uint8_t *elementCounts, uint8_t fanIndex,
                                         const uint8_t *buffer);

/**
 * @brief Returns the enclosure temperature warning threshold.
 * @param elementCounts The element counts record.
 * @param buffer Enclosure status buffer.
 * @return Degrees Celsius.
 */
DECOD_API uint8_t decod_getEnclTempThWarning(const uint8_t *elementCounts, const uint8_t *buffer);

/**
 * @brief Returns the enclosure temperature critical threshold.
 * @param elementCounts The element counts record.
 * @param buffer Enclosure status buffer.
 * @return Degrees Celsius.
 */
DECOD_API uint8_t decod_getEnclTempThCritical(const uint8_t *elementCounts, const uint8_t *buffer);

/**
 * @brief Returns the enclosure poll interval as stored.
 * @param elementCounts The element counts record.
 * @param buffer Enclosure status buffer.
 * @return The poll interval byte.
 */
DECOD_API uint8_t decod_getEnclPollInterval(const uint8_t *elementCounts, const uint8_t *buffer);

/**
 * @brief Returns the controller temperature.
 * @param elementCounts The element counts record.
 * @param buffer Enclosure status buffer.
 * @return Degrees Celsius.
 */
DECOD_API uint8_t decod_getEnclCtrlTemp(const uint8_t *elementCounts, const uint8_t *buffer);

/**
 * @brief Returns the controller temperature warning threshold.
 * @param elementCounts The element counts record.
 * @param buffer Enclosure status buffer.
 * @return Degrees Celsius.
 */
DECOD_API uint8_t decod_getEnclCtrlTempThWarning(const uint8_t *elementCounts,
                                                 const uint8_t *buffer);

/**
 * @brief Returns the controller temperature critical threshold.
 * @param elementCounts The element counts record.
 * @param buffer Enclosure status buffer.
 * @return Degrees Celsius.
 */
DECOD_API uint8_t decod_getEnclCtrlTempThCritical(const uint8_t *elementCounts,
                                                  const uint8_t *buffer);

/** @} */

/** @name Enclosure texts */
/** @{ */

/**
 * @brief Names a fan status; an unknown status reads "Off" when the power status says the supply
 * is off.
 * @param fanStatus Fan status byte.
 * @param powerStatus Power status byte of the supply.
 * @return Constant text, never null. Cost: O(1).
 */
DECOD_API const char *decod_getStringFanStatus(uint8_t fanStatus, uint8_t powerStatus);

/**
 * @brief Names a blower status.
 * @param blowerStatus Blower status byte.
 * @return Constant text, never null; "Unknown" outside the table. Cost: O(1).
 */
DECOD_API const char *decod_getStringBlowerStatus(uint8_t blowerStatus);

/**
 * @brief Names a power supply status.
 * @param psuStatus Power supply status byte.
 * @return Constant text, never null; "Unknown" outside the table. Cost: O(1).
 */
DECOD_API const char *decod_getStringPsuStatus(uint8_t psuStatus);

/**
 * @brief Names a battery status.
 * @param batteryStatus Battery status byte.
 * @return Constant text, never null; "Unknown" outside the table. Cost: O(1).
 */
DECOD_API const char *decod_getStringBatteryStatus(uint8_t batteryStatus);

/**
 * @brief Writes a temperature in Celsius and truncated Fahrenheit, e.g. "37C/98F".
 *
 * Cost: O(1). Room: #DECOD_ROOM_TEMPERATURE (10 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_TEMPERATURE bytes.
 * @param temperature Whole degrees Celsius.
 * @return Characters written.
 */
DECOD_API int32_t decod_getStringTemperature(char *text, uint8_t temperature);

/**
 * @brief Writes a voltage byte as volts, e.g. "3.3V".
 *
 * Cost: O(1). Room: #DECOD_ROOM_VOLTAGE (7 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_VOLTAGE bytes.
 * @param voltage Whole volts in the high nibble, tenths in the low nibble.
 * @return Characters written.
 */
DECOD_API int32_t decod_getStringVoltage(char *text, uint8_t voltage);

/**
 * @brief Writes a packed battery date as a calendar date, e.g. "Jan 5, 2007".
 *
 * Cost: O(1). Room: #DECOD_ROOM_BATTERYDATE (19 bytes).
 * @param[out] text Caller's buffer of #DECOD_ROOM_BATTERYDATE bytes.
 * @param batteryDate Packed date as the battery reports it.
 * @return Characters written.
 */
DECOD_API int32_t decod_getStringBatteryDate(char *text, uint16_t batteryDate);

/** @} */

/**
 * @name Missing physical drives
 * An 8-byte head with the u16 record count at buffer offset 66, then 248-byte records; the
 * payload is at least 256 bytes. No buffer size is taken.
 */
/** @{ */

/**
 * @brief Returns the number of missing drive records.
 * @param buffer Missing drive buffer; null is accepted.
 * @return The record count, or 0 when the buffer is null or too short for the records it claims.
 * Cost: O(1).
 */
DECOD_API uint32_t decod_getNumOfMissingPD(const uint8_t *buffer);

/** @} */

/**
 * @name FRU information
 * A 256-byte block at the start of the payload, opening with the signature "QX". No buffer size
 * is taken.
 */
/** @{ */

/**
 * @brief Locates the FRU information block by its signature.
 *
 * Cost: O(1).
 * @param buffer FRU buffer; null is reported.
 * @param[out] fruInfo The block (buffer offset 64). Stored whenever the signature matches, also
 *   when the result then reports a short payload; untouched on the earlier failures.
 * @retval DECOD_E_INVALID_BUFFER the buffer is null, the payload is below 2 bytes, there is no
 *   "QX" (case matters), or (after the pointer is stored) the payload is below 256 bytes
 * @retval DECOD_OK the pointer is stored and the whole block lies in the payload
 */
DECOD_API uint32_t decod_locateFruInfo(const uint8_t *buffer, const uint8_t **fruInfo);

/**
 * @brief Names a FRU type.
 * @param fruType FRU type code.
 * @return Constant text, never null; "Unknown" outside the table. Cost: O(1).
 */
DECOD_API const char *decod_getStringFruType(uint16_t fruType);

/** @} */

/**
 * @name Network settings
 * The payload is one entry: u16 key (the settings kind) at buffer offset 64, u16 owner index at
 * 68; kind 4 adds a u16 record count at 70 and 152-byte records from 72, kind 5 one 144-byte
 * record at 72. Each record begins with its u16 port ID.
 */
/** @{ */

/**
 * @brief Locates the network settings record of the given kind, owner index and port ID.
 *
 * Nothing beyond the payload is read. Cost: O(N) in records.
 * @param buffer Network settings buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param settingsKind Settings kind, 4 (a list of records) or 5 (one record).
 * @param ownerIndex Owner index, all 32 bits compared with the u16 field.
 * @param portId Port ID, all 32 bits compared with the u16 field.
 * @param[out] record The record found; not tested for null.
 * @retval DECOD_E_INVALID_PARAM the buffer is null
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NETWORK_PORT_NOT_FOUND another kind, owner or port, no records, or a payload
 *   too short for the records it claims
 * @retval DECOD_OK the record pointer is stored
 */
DECOD_API uint32_t decod_locateNetworkSettings(const uint8_t *buffer, uint32_t bufferSize,
                                               uint16_t settingsKind, uint32_t ownerIndex,
                                               uint32_t portId, const uint8_t **record);

/**
 * @brief Names a port link status: "Up" (1), "Down" (2) or "Unknown".
 * @param linkStatus Link status byte.
 * @return Constant text, never null. Cost: O(1).
 */
DECOD_API const char *decod_getStringPortLinkStatus(uint8_t linkStatus);

/** @} */

/** @} */

/* ---- Hex dumps (DECOD_1.1; the limit and the skipped lines DECOD_1.2) ---- */

/** @ingroup decod_results
 *  Result codes of decod_readHexDump(), beside those at the top of this header. */
enum {
  DECOD_E_HEX_SYNTAX = 0x2034, /**< hex dump token that is neither byte pairs nor an offset */
  DECOD_E_HEX_OFFSET = 0x2035, /**< hex dump offset that does not count the bytes before it */
  DECOD_E_HEX_REPEAT = 0x2036, /**< hex dump '*' that repeats no line or ends no whole run */
  DECOD_E_HEX_WORDS = 0x2037,  /**< hex dump of 16-bit or wider words, not of bytes */
  DECOD_E_HEX_LIMIT = 0x2038   /**< hex dump that gives more bytes than its reading's limit */
};

/** @ingroup decod_texts
 *  The byte limit of a hex dump reading that sets none: 1 GiB. */
#define DECOD_HEX_DEFAULT_LIMIT 1073741824ULL

/**
 * @brief Where a hex dump reading stands between calls of decod_readHexDump().
 * @ingroup decod_texts
 *
 * The caller owns it and zeroes it before the first call (`decod_HexDumpState state = {0};`),
 * which reads with the default limit of DECOD_HEX_DEFAULT_LIMIT bytes, or sets it up with
 * decod_initHexDumpState() to choose the limit. The library keeps nothing between calls. The
 * first five fields may be read at any time; the rest belong to the reader, which also keeps
 * the limit and the count of skipped lines in them (read those with decod_getHexDumpLimit() and
 * decod_getHexDumpSkippedLines()).
 */
typedef struct decod_HexDumpState {
  uint64_t nextOffset;  /**< the offset the next line must show: the bytes given so far */
  uint64_t byteCount;   /**< bytes the dump has given so far, over every call */
  uint64_t lineCount;   /**< lines read whole so far: a failure lies on line lineCount + 1 */
  uint64_t errorStart;  /**< after a failure: where its token starts in the text of that call */
  uint64_t errorLength; /**< after a failure: the token's length (0: the dump's end) */
  uint32_t form;        /**< the reader's: the form and quote prefix, part of the limit */
  uint32_t flags;       /**< the reader's: a '*' run open, the dump closed, lines skipped */
  uint32_t repeatLength;   /**< the reader's: bytes of the last line (0 past 64), the limit */
  uint8_t repeatBytes[64]; /**< the reader's: those bytes, which a '*' line repeats */
} decod_HexDumpState;

/**
 * @brief Reads hex dump text into bytes, a chunk of whole lines at a time.
 * @ingroup decod_texts
 *
 * Accepts the forms that dump tools print: `hexdump -C` (an offset, 16 byte pairs, a character
 * column between '|', '*' for repeated lines and a closing offset), `od -A x -t x1` and
 * `od -A x -t x1z` (its column between '>' and '<'), `xxd` and `xxd -g1` (an offset with a
 * colon, byte pairs alone or in groups of two, a character column after two spaces), and, with
 * no offsets, byte pairs, runs of pairs (`xxd -p`) and `0x12,` lists with or without blanks.
 * '#' starts a comment.
 *
 * The first line with bytes settles the form from its own tokens: a lead token with a colon is
 * an xxd offset; a lead of more than two hex digits followed by tokens of another length is an
 * offset column; anything else is data without offsets. The first offset must be 0 (a dump of
 * part of a buffer is not the buffer: DECOD_E_HEX_OFFSET), and every later one, the closing
 * offset included, must count the bytes before it. An offset column must end with its closing
 * offset. A character column, where a line has one, must show the line's bytes (spaces cut off
 * its end are allowed after an offset column, whose closing offset guards the dump's end); once
 * the first line has one, or an xxd offset of eight or more digits, every line must, whole. A
 * group of 4, 8 or 16 digits after an offset column, or of 8 or more after a colon offset, is a
 * word (plain `hexdump`, `od -t x2/x4/x8`, `xxd -e`): refused, never read as other
 * bytes, single lines included. So are a second '*' in a row, a data line after the closing
 * offset, and a line of another form (an offset column's line after plain data included). A
 * first line of one zero number of six to eight digits (od's dump of nothing, or a dump cut
 * after its first offset) is refused rather than read as zero bytes.
 *
 * Mail around a dump is taken as it comes: a UTF-8 byte order mark, no-break spaces (C2 A0) and
 * tabs are blanks; a quote prefix (`>`, `> >`, `|`) that the first dump line has is stripped
 * and must be the same on every dump line; text lines before the first dump line and after the
 * last one (where the dump may end) are skipped and counted (decod_getHexDumpSkippedLines()).
 * Text inside the dump, or any dump line after skipped text, is still a failure on its line.
 * UTF-16 text is not read: convert it to UTF-8 first.
 *
 * The bytes a reading gives, over every call, may not pass its limit (decod_initHexDumpState(),
 * DECOD_HEX_DEFAULT_LIMIT by default). A '*' run is checked against the limit before any of its
 * bytes is written, so a short dump cannot make a caller take memory for more.
 *
 * To stream, call it with whole lines (the end of the text ends a line, even without atEnd),
 * write out the bytes it gave, and call again with the text from *consumed on; mark the last
 * call with atEnd. The text may hold any bytes: it is read up to textLength only, never as a C
 * string.
 *
 * @param state       reading state, zeroed or set up by decod_initHexDumpState() before the first
 *                    call and passed to every call
 * @param text        the next whole lines of the dump (may be null when textLength is 0)
 * @param textLength  characters of text
 * @param atEnd       non-zero when the text ends the dump: a '*' run must then be closed
 * @param bytes       room for the bytes read (may be null when room is 0)
 * @param room        bytes of room
 * @param consumed    receives the characters of text read whole: the lines that gave their
 *                    bytes or were skipped; on a failure, where the failing line starts
 * @param produced    receives the bytes written into bytes by this call
 *
 * @retval DECOD_E_INVALID_PARAM  a null state, consumed or produced, null text with a length, or
 *                                null bytes with room; nothing is written
 * @retval DECOD_E_HEX_REPEAT     a '*' with no line of at most 64 bytes before it, a second '*',
 *                                a '*' in a dump without offsets, a line without an offset
 *                                after a '*', an offset that does not end a whole run of at
 *                                least one repeated line, or (at the end) a run left open
 * @retval DECOD_E_HEX_SYNTAX     a token that is neither hex byte pairs nor a hex offset, a
 *                                character column that does not show the line's bytes (or an
 *                                xxd line without one), text inside the dump, a dump line
 *                                after skipped text, or a line of another form or quote prefix
 * @retval DECOD_E_HEX_OFFSET     a first offset other than 0, a line of an offset column that
 *                                does not begin with an offset, an offset that does not count
 *                                the bytes before it, a line after the closing offset, or (at
 *                                the end, errorLength 0) an offset column without its closing
 *                                offset
 * @retval DECOD_E_HEX_WORDS      a group of words, as above, or groups of four digits whose
 *                                column shows another byte order
 * @retval DECOD_E_HEX_LIMIT      a line or a '*' run that would take the bytes past the limit;
 *                                no byte of it is written
 * @retval DECOD_E_SHORT_BUFFER   the room cannot take the next line's bytes (or the next
 *                                repeated line); call again from *consumed with more room
 * @retval DECOD_OK               every line given was read; *consumed is below textLength only
 *                                when, without atEnd, a text line after the dump's lines waits
 *                                for the lines after it to tell whether the dump goes on: call
 *                                again with more lines
 * @return a result code as listed; on the failure codes errorStart and errorLength of the state
 *         point at the token at fault and lineCount + 1 is its line
 *
 * Cost: linear in textLength plus the bytes a '*' run repeats (a text line after the dump reads
 * the rest of the call's text once more); no allocation, no state besides the caller's. Room:
 * whatever the caller gives; a line needs room for all its bytes at once.
 */
DECOD_API uint32_t decod_readHexDump(decod_HexDumpState *state, const char *text,
                                     uint64_t textLength, uint32_t atEnd, uint8_t *bytes,
                                     uint64_t room, uint64_t *consumed, uint64_t *produced);

/**
 * @brief Sets up a hex dump reading with a byte limit of its own (added in 1.2).
 * @ingroup decod_texts
 *
 * Zeroes every field of the state and keeps the limit in the reader's fields, so a zeroed state
 * of a 1.1 caller still reads with the default.
 *
 * @param state      the state to set up before the first call of decod_readHexDump()
 * @param byteLimit  the most bytes the reading may give; 0 for DECOD_HEX_DEFAULT_LIMIT; a value
 *                   past 2^48 - 1 is taken as 2^48 - 1
 * @retval DECOD_E_INVALID_PARAM  a null state
 * @retval DECOD_OK               the state is set up
 *
 * Cost: constant; no allocation.
 */
DECOD_API uint32_t decod_initHexDumpState(decod_HexDumpState *state, uint64_t byteLimit);

/**
 * @brief The byte limit of a hex dump reading (added in 1.2).
 * @ingroup decod_texts
 * @param state  a reading's state; null gives the default
 * @return the limit decod_initHexDumpState() set, or DECOD_HEX_DEFAULT_LIMIT for a zeroed state
 *
 * Cost: constant.
 */
DECOD_API uint64_t decod_getHexDumpLimit(const decod_HexDumpState *state);

/**
 * @brief The text lines a hex dump reading skipped before and after the dump (added in 1.2).
 * @ingroup decod_texts
 * @param state  a reading's state; null gives 0
 * @return the lines of mail text skipped so far, over every call (at most 2^24 - 1 are counted)
 *
 * Cost: constant.
 */
DECOD_API uint64_t decod_getHexDumpSkippedLines(const decod_HexDumpState *state);

/* ==== Added in 1.1 (symbol version node DECOD_1.1) ==== */

/**
 * @brief Names a result code: "DECOD_E_NOT_FOUND" for 0x0100, "DECOD_OK" for 0, and so on.
 * @ingroup decod_results
 * @param code A result code as returned by any function of the library (all 32 bits count).
 * @return The code's name as written in this header, or "unknown result code" for a value that
 *         is none of the codes; never null. The text is constant and lives as long as the library.
 *
 * Cost: O(1).
 */
DECOD_API const char *decod_getResultName(uint32_t code);

/**
 * @brief Describes a result code in one line, e.g. "the call succeeded" for DECOD_OK.
 * @ingroup decod_results
 * @param code A result code as returned by any function of the library (all 32 bits count).
 * @return A one-line, lower-case description without a final full stop, or
 *         "unknown result code" for a value that is none of the codes; never null. The text is
 *         constant and lives as long as the library.
 *
 * Cost: O(1).
 */
DECOD_API const char *decod_getResultText(uint32_t code);

/**
 * @brief The version of the library that is loaded, e.g. "1.1.0".
 * @ingroup decod_version
 * @return The version as "MAJOR.MINOR.PATCH"; never null. It equals DECOD_VERSION_STRING of the
 *         header the library was built with, which may differ from the header a caller was
 *         compiled with.
 *
 * Cost: O(1).
 */
DECOD_API const char *decod_getVersion(void);

/* ---- Walks ----
 * One step per call from a cursor: start with a null cursor and call again until the walk returns
 * DECOD_E_NOT_FOUND; each step costs O(1), so a whole walk is one pass over the buffer. The
 * cursor is a record pointer into the caller's buffer, the same a locate of the family gives. */

/**
 * @brief Steps through the controller information entries in buffer order.
 * @ingroup decod_frame
 *
 * Visits every entry that carries a controller index (every non-empty entry whose index lies in the
 * payload), in buffer order, whatever its key and index, including entries whose indices do not
 * ascend, which decod_locateBufferCtrlInfo cannot reach; empty entries are passed over; the walk
 * ends at the first entry that would run past the payload.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @retval DECOD_E_INVALID_PARAM buffer is null; or, in a later check, cursor is null, or *cursor is
 *                               not null and not a record of this buffer that the walk can step
 *                               from (outside the payload, or not the start of a whole record)
 * @retval DECOD_E_INVALID_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no further entry with a controller index follows
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkCtrlInfo(const uint8_t *buffer, uint32_t bufferSize,
                                      const uint8_t **cursor);

/**
 * @brief Steps through the physical drive information entries in buffer order.
 * @ingroup decod_phydrv
 *
 * Visits every entry whose own payload holds its u16 drive ID, in buffer order, whatever its page
 * and ID, including entries whose IDs do not ascend, which decod_locateBufferPhyDrvInfo cannot
 * reach; shorter entries are passed over; the walk ends at the first entry that would run past the
 * payload.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @retval DECOD_E_INVALID_PARAM buffer is null; or, in a later check, cursor is null, or *cursor is
 *                               not null and not a record of this buffer that the walk can step
 *                               from (outside the payload, or not the start of a whole record)
 * @retval DECOD_E_INVALID_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no further entry with a drive ID follows
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkPhyDrvInfo(const uint8_t *buffer, uint32_t bufferSize,
                                        const uint8_t **cursor);

/**
 * @brief Steps through the logical drive information records (200 bytes each) in buffer order.
 * @ingroup decod_logdrv
 *
 * Visits every whole 200-byte record from payload offset 0 in buffer order, whatever their IDs
 * (decod_locateBufferLogDrvInfo finds only the first at or above an ID); trailing bytes that do not
 * fill a record are never read.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @retval DECOD_E_INVALID_PARAM buffer is null; or, in a later check, cursor is null, or *cursor is
 *                               not null and not a record of this buffer that the walk can step
 *                               from (outside the payload, or not the start of a whole record)
 * @retval DECOD_E_INVALID_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no whole record follows (or the payload holds none)
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkLogDrvInfo(const uint8_t *buffer, uint32_t bufferSize,
                                        const uint8_t **cursor);

/**
 * @brief Steps through the logical drive settings records (115 bytes each) in buffer order.
 * @ingroup decod_logdrv
 *
 * Visits every whole 115-byte record from payload offset 0 in buffer order, whatever their IDs
 * (decod_locateBufferLogDrvSettings finds only the first at or above an ID); trailing bytes that do
 * not fill a record are never read.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @retval DECOD_E_INVALID_PARAM buffer is null; or, in a later check, cursor is null, or *cursor is
 *                               not null and not a record of this buffer that the walk can step
 *                               from (outside the payload, or not the start of a whole record)
 * @retval DECOD_E_INVALID_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no whole record follows (or the payload holds none)
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkLogDrvSettings(const uint8_t *buffer, uint32_t bufferSize,
                                            const uint8_t **cursor);

/**
 * @brief Steps through the migration progress records (144 bytes each) in buffer order.
 * @ingroup decod_activity
 *
 * Visits every whole 144-byte record from payload offset 0 in buffer order, whatever their IDs
 * (decod_locateBufferMigrationProg finds only the first at or above an ID); trailing bytes that do
 * not fill a record are never read.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @retval DECOD_E_INVALID_PARAM buffer is null; or, in a later check, cursor is null, or *cursor is
 *                               not null and not a record of this buffer that the walk can step
 *                               from (outside the payload, or not the start of a whole record)
 * @retval DECOD_E_INVALID_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no whole record follows (or the payload holds none)
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkMigrationProg(const uint8_t *buffer, uint32_t bufferSize,
                                           const uint8_t **cursor);

/**
 * @brief Steps through the array info records (186 bytes each) in buffer order.
 * @ingroup decod_diskarray
 *
 * Visits every whole 186-byte record from payload offset 0 in buffer order, whatever their IDs
 * (decod_locateBufferNextArrayInfo finds only the first at or above an ID); trailing bytes that do
 * not fill a record are never read.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @retval DECOD_E_INVALID_PARAM buffer is null; or, in a later check, cursor is null, or *cursor is
 *                               not null and not a record of this buffer that the walk can step
 *                               from (outside the payload, or not the start of a whole record)
 * @retval DECOD_E_INVALID_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no whole record follows (or the payload holds none)
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkArrayInfo(const uint8_t *buffer, uint32_t bufferSize,
                                       const uint8_t **cursor);

/**
 * @brief Steps through the disk array configuration records in buffer order, with their lengths.
 * @ingroup decod_diskarray
 *
 * Visits the records decod_locateBufferNextDiskArrayCfg hands back when each call starts from the
 * record found last, in the same order, each step O(1) instead of a walk from the start of the
 * payload.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @param[out] recordLength Out: the length in bytes of the record *cursor is set to, as
 *                          decod_locateBufferNextDiskArrayCfg reports it; written only on DECOD_OK.
 * @retval DECOD_E_INVALID_PARAM buffer is null; or, in a later check, cursor or recordLength is
 *                               null, or *cursor is not null and not the start of a complete record
 *                               of this buffer
 * @retval DECOD_E_INVALID_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no complete record follows
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkDiskArrayCfg(const uint8_t *buffer, uint32_t bufferSize,
                                          const uint8_t **cursor, uint32_t *recordLength);

/**
 * @brief Steps through the disk array settings records in buffer order.
 * @ingroup decod_diskarray
 *
 * Visits every record of the settings walk (a record whose first 112 bytes lie in the payload; the
 * next one starts behind its list slots) in buffer order, whatever the array IDs, including records
 * that decod_locateBufferDiskArraySettings cannot reach because an earlier one has a higher ID.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @retval DECOD_E_INVALID_PARAM buffer is null; or, in a later check, cursor is null, or *cursor is
 *                               not null and not the start of a record of this buffer
 * @retval DECOD_E_INVALID_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no further record follows
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkDiskArraySettings(const uint8_t *buffer, uint32_t bufferSize,
                                               const uint8_t **cursor);

/**
 * @brief Steps through the spare records in buffer order, with their lengths.
 * @ingroup decod_diskarray
 *
 * Visits the records decod_locateBufferNextSpareInfo hands back when each call starts from the
 * record found last, in the same order, each step O(1) instead of a walk from the start of the
 * payload.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @param[out] recordLength Out: the length in bytes of the record *cursor is set to, as
 *                          decod_locateBufferNextSpareInfo reports it; written only on DECOD_OK.
 * @retval DECOD_E_INVALID_PARAM buffer is null; or, in a later check, cursor or recordLength is
 *                               null, or *cursor is not null and not the start of a complete record
 *                               of this buffer
 * @retval DECOD_E_INVALID_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_NOT_FOUND no complete record follows
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkSpareInfo(const uint8_t *buffer, uint32_t bufferSize,
                                       const uint8_t **cursor, uint32_t *recordLength);

/**
 * @brief Steps through the spare records that can serve a disk array, in buffer order.
 * @ingroup decod_diskarray
 *
 * Visits the records decod_locateBufferNextSpareInfoOfArray hands back when each call starts from
 * the record found last, in the same order: global spares, and the others whose list names the
 * array. Records that do not serve it are passed over, each once along a whole walk.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param arrayId The disk array ID, all 32 bits compared with the 32-bit list slots.
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @param[out] recordLength Out: the length in bytes of the record *cursor is set to, as
 *                          decod_locateBufferNextSpareInfoOfArray reports it; written only on
 *                          DECOD_OK.
 * @retval DECOD_E_NOT_FOUND buffer is null, bufferSize is below 64 or below 64 + payload length (as
 *                           the per-array locate, every failure of the buffer check ends the walk);
 *                           or, in a later check, no further spare that serves the array follows
 * @retval DECOD_E_INVALID_PARAM cursor or recordLength is null, or *cursor is not null and not the
 *                               start of a complete record of this buffer
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkSpareInfoOfArray(const uint8_t *buffer, uint32_t bufferSize,
                                              uint32_t arrayId, const uint8_t **cursor,
                                              uint32_t *recordLength);

/**
 * @brief Steps through the iSCSI node info records by index, each step O(1).
 * @ingroup decod_iscsi
 *
 * Visits exactly the records decod_locateNodeInfoData hands back for the indices 0 to count - 1, in
 * that order, and ends where that locate would fail. The index is part of the cursor because the
 * records vary in size: without it the walk could not tell the last counted record from bytes that
 * follow it. Pass back *cursor and *index together, as the walk or the locate (with the index asked
 * for) gave them.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The iSCSI API buffer; its payload length is trusted as far as the family's layout
 *               checks go (no buffer size is taken).
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @param[in,out] index In and out: the index (from 0) of the record at *cursor, as
 *                      decod_locateNodeInfoData numbers it; ignored when *cursor is null; set with
 *                      *cursor on DECOD_OK.
 * @retval DECOD_E_NOT_FOUND buffer is null, the payload is too short to hold the count, or the
 *                           count is 0 (the family tests for a missing record first); or, in a
 *                           later check, *cursor is the last counted record (*index is the count -
 *                           1)
 * @retval DECOD_E_INVALID_BUFFER the payload is shorter than the head and the counted records at
 *                                their smallest size; or, in a later check, the record to hand back
 *                                runs past the payload, as the locate of its index reports
 * @retval DECOD_E_INVALID_PARAM cursor or index is null, or *cursor is not null and *index is not
 *                               below the count or *cursor is not a whole record of this buffer
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkNodeInfo(const uint8_t *buffer, const uint8_t **cursor,
                                      uint32_t *index);

/**
 * @brief Steps through the LMM entries by index, each step O(1).
 * @ingroup decod_iscsi
 *
 * Visits exactly the records decod_locateBufferLMMEntry hands back for the indices 0 to count - 1,
 * in that order, and ends where that locate would fail. The index is part of the cursor because the
 * records vary in size: without it the walk could not tell the last counted record from bytes that
 * follow it. Pass back *cursor and *index together, as the walk or the locate (with the index asked
 * for) gave them.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The iSCSI API buffer; its payload length is trusted as far as the family's layout
 *               checks go (no buffer size is taken).
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @param[in,out] index In and out: the index (from 0) of the record at *cursor, as
 *                      decod_locateBufferLMMEntry numbers it; ignored when *cursor is null; set
 *                      with *cursor on DECOD_OK.
 * @retval DECOD_E_NOT_FOUND buffer is null, the payload is too short to hold the count, or the
 *                           count is 0 (the family tests for a missing record first); or, in a
 *                           later check, *cursor is the last counted record (*index is the count -
 *                           1)
 * @retval DECOD_E_INVALID_BUFFER the payload is shorter than the head and the counted records at
 *                                their smallest size; or, in a later check, the record to hand back
 *                                runs past the payload, as the locate of its index reports
 * @retval DECOD_E_INVALID_PARAM cursor or index is null, or *cursor is not null and *index is not
 *                               below the count or *cursor is not a whole record of this buffer
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkLMMEntries(const uint8_t *buffer, const uint8_t **cursor,
                                        uint32_t *index);

/**
 * @brief Steps through the iSCSI port setting records in buffer order.
 * @ingroup decod_iscsi
 *
 * Visits each of the counted records in buffer order, whatever their port IDs, including records
 * that decod_locateISCSIPortSetting never hands back because an earlier one carries the same port
 * ID. The buffer checks are those of decod_locateISCSIPortSetting, in its order.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The iSCSI API buffer; its payload length is trusted as far as the family's layout
 *               checks go (no buffer size is taken).
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @retval DECOD_E_INVALID_BUFFER buffer is null, or the payload is shorter than the head and the
 *                                counted records
 * @retval DECOD_E_NOT_FOUND the count is 0; or, in a later check, *cursor is the last counted
 *                           record
 * @retval DECOD_E_INVALID_PARAM cursor is null, or *cursor is not null and not the start of one of
 *                               the counted records
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkISCSIPortSettings(const uint8_t *buffer, const uint8_t **cursor);

/**
 * @brief Steps through the iSCSI port data records in buffer order.
 * @ingroup decod_iscsi
 *
 * Visits each of the counted records in buffer order, whatever their port IDs, including records
 * that decod_locateISCSIPortData never hands back because an earlier one carries the same port ID.
 * The buffer checks are those of decod_locateISCSIPortData, in its order.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The iSCSI API buffer; its payload length is trusted as far as the family's layout
 *               checks go (no buffer size is taken).
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @retval DECOD_E_INVALID_BUFFER buffer is null, or the payload is shorter than the head and the
 *                                counted records
 * @retval DECOD_E_NOT_FOUND the count is 0; or, in a later check, *cursor is the last counted
 *                           record
 * @retval DECOD_E_INVALID_PARAM cursor is null, or *cursor is not null and not the start of one of
 *                               the counted records
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkISCSIPortData(const uint8_t *buffer, const uint8_t **cursor);

/**
 * @brief Steps through the TCP/IP data records in buffer order.
 * @ingroup decod_iscsi
 *
 * Visits each of the counted records in buffer order, whatever their port IDs, including records
 * that decod_locateISCSITcpIpData never hands back because an earlier one carries the same port ID.
 * The buffer checks are those of decod_locateISCSITcpIpData, in its order.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The iSCSI API buffer; its payload length is trusted as far as the family's layout
 *               checks go (no buffer size is taken).
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @retval DECOD_E_INVALID_BUFFER buffer is null, or the payload is shorter than the head and the
 *                                counted records
 * @retval DECOD_E_NOT_FOUND the count is 0; or, in a later check, *cursor is the last counted
 *                           record
 * @retval DECOD_E_INVALID_PARAM cursor is null, or *cursor is not null and not the start of one of
 *                               the counted records
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkISCSITcpIpData(const uint8_t *buffer, const uint8_t **cursor);

/**
 * @brief Steps through the TCP/IP settings records in buffer order.
 * @ingroup decod_iscsi
 *
 * Visits each of the counted records in buffer order, whatever their port IDs, including records
 * that decod_locateISCSITcpIpSettings never hands back because an earlier one carries the same port
 * ID. The buffer checks are those of decod_locateISCSITcpIpSettings, in its order.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The iSCSI API buffer; its payload length is trusted as far as the family's layout
 *               checks go (no buffer size is taken).
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @retval DECOD_E_INVALID_BUFFER buffer is null, or the payload is shorter than the head and the
 *                                counted records
 * @retval DECOD_E_NOT_FOUND the count is 0; or, in a later check, *cursor is the last counted
 *                           record
 * @retval DECOD_E_INVALID_PARAM cursor is null, or *cursor is not null and not the start of one of
 *                               the counted records
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkISCSITcpIpSettings(const uint8_t *buffer, const uint8_t **cursor);

/**
 * @brief Steps through the SLP records in buffer order.
 * @ingroup decod_iscsi
 *
 * Visits each of the counted records in buffer order, whatever their port IDs, including records
 * that decod_locateISCSISLPData never hands back because an earlier one carries the same port ID.
 * The buffer checks are those of decod_locateISCSISLPData, in its order.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The iSCSI API buffer; its payload length is trusted as far as the family's layout
 *               checks go (no buffer size is taken).
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @retval DECOD_E_INVALID_BUFFER buffer is null, or the payload is shorter than the head and the
 *                                counted records
 * @retval DECOD_E_NOT_FOUND the count is 0; or, in a later check, *cursor is the last counted
 *                           record
 * @retval DECOD_E_INVALID_PARAM cursor is null, or *cursor is not null and not the start of one of
 *                               the counted records
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkISCSISLPData(const uint8_t *buffer, const uint8_t **cursor);

/**
 * @brief Steps through the iSNS records in buffer order.
 * @ingroup decod_iscsi
 *
 * Visits each of the counted records in buffer order, whatever their port IDs, including records
 * that decod_locateISCSIISNSData never hands back because an earlier one carries the same port ID.
 * The buffer checks are those of decod_locateISCSIISNSData, in its order.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The iSCSI API buffer; its payload length is trusted as far as the family's layout
 *               checks go (no buffer size is taken).
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer; set to the next record on DECOD_OK, left
 *                       unchanged otherwise.
 * @retval DECOD_E_NOT_FOUND buffer is null, the payload is too short to hold the count, or the
 *                           count is 0 (the family tests for a missing record first); or, in a
 *                           later check, *cursor is the last counted record
 * @retval DECOD_E_INVALID_BUFFER the payload is shorter than the head and the counted records
 * @retval DECOD_E_INVALID_PARAM cursor is null, or *cursor is not null and not the start of one of
 *                               the counted records
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkISCSIISNSData(const uint8_t *buffer, const uint8_t **cursor);

/* ---- Disk array member state (DECOD_1.1) ---- */

/** @ingroup decod_diskarray
 *  Member states of a drive in a disk array: bits 24-31 of the drive state word at offset 24 of
 *  an array physical drive entry. Every state but these two is a failed member. */
enum {
  DECOD_MEMBER_FAILED = 0,    /**< "failed" parses into it; every other state is failed too */
  DECOD_MEMBER_ONLINE = 1,    /**< an online member */
  DECOD_MEMBER_REBUILDING = 8 /**< a member being rebuilt */
};

/**
 * @brief Names the member state of a drive in a disk array: "online", "rebuilding" or "failed".
 * @ingroup decod_diskarray
 *
 * The same reading of the state that decod_getDiskArrayOpStatus() counts members by: 1 is
 * online, 8 is being rebuilt, and every other value (0, 2, 4, 0xFF ...) is a failed member.
 *
 * @param memberState  the member state: bits 24-31 of the drive state word at offset 24 of an
 *                     array physical drive entry (decod_locateBufferNextPhyDrvInDiskArray())
 * @return a constant text that lives as long as the library, never null
 *
 * Cost: constant. Room: none, the text is the library's (at most 11 bytes with its NUL).
 */
DECOD_API const char *decod_getStringDiskArrayMemberState(uint8_t memberState);

/**
 * @brief Parses a member state text ("online", "rebuilding" or "failed", letter case ignored,
 *        nothing trimmed) into the member state.
 * @ingroup decod_diskarray
 *
 * The inverse of decod_getStringDiskArrayMemberState(): "online" gives DECOD_MEMBER_ONLINE (1),
 * "rebuilding" DECOD_MEMBER_REBUILDING (8) and "failed" DECOD_MEMBER_FAILED (0), which reads
 * back as "failed".
 *
 * @param text         the text, zero-terminated
 * @param memberState  receives the member state
 *
 * @retval DECOD_E_INVALID_PARAM    a null text or memberState; nothing is written
 * @retval DECOD_E_UNKNOWN_KEYWORD  the text is none of the three names; nothing is written
 * @retval DECOD_OK                 *memberState holds the state
 * @return a result code as listed
 *
 * Cost: linear in the text's length. Room: one byte at memberState.
 */
DECOD_API uint32_t decod_getDiskArrayMemberState(const char *text, uint8_t *memberState);

/* ---- Statistics record sizes (DECOD_1.1) ---- */

/**
 * @brief Gives the size of one statistics record of a statistics type.
 * @ingroup decod_activity
 *
 * The sizes decod_locateBufferStatistics() steps by: 172 bytes for type 2, 176 for type 3, 124
 * for type 4, 156 for type 5. Type 1 is counted but has no record layout: its size is 0.
 *
 * @param statsType   the statistics type, 1 to 5
 * @param recordSize  receives the record size in bytes (0 for type 1)
 *
 * @retval DECOD_E_INVALID_PARAM  a null recordSize, or a type other than 1 to 5; nothing is
 *                                written
 * @retval DECOD_OK               *recordSize holds the size
 * @return a result code as listed
 *
 * Cost: constant. Room: one u32 at recordSize.
 */
DECOD_API uint32_t decod_getStatsRecordSize(uint8_t statsType, uint32_t *recordSize);
/**
 * @brief Steps through the rebuild progress records (24 bytes each) in buffer order.
 * @ingroup decod_activity
 *
 * Visits each of the records decod_getBufferCountRebuildProgress counts, from payload offset 0
 * in buffer order. The count's buffer checks come first, in its order, so a buffer it does not
 * count has no records to walk.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk handed back for the
 *                       same buffer; set to the next record on DECOD_OK, left unchanged
 *                       otherwise.
 * @retval DECOD_E_INVALID_BUFFER buffer is null; or, after the size check, the payload is not a
 *                                whole number of 24-byte records
 * @retval DECOD_E_SHORT_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_INVALID_PARAM cursor is null, or *cursor is not null and not the start of one of
 *                               the records of this buffer
 * @retval DECOD_E_NOT_FOUND no further record follows (or the payload is empty)
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkRebuildProgress(const uint8_t *buffer, uint32_t bufferSize,
                                             const uint8_t **cursor);

/**
 * @brief Steps through the Ldi progress records (8 bytes each) in buffer order.
 * @ingroup decod_activity
 *
 * Visits each of the records decod_getBufferCountLdiProgress counts, from payload offset 0
 * in buffer order. The count's buffer checks come first, in its order, so a buffer it does not
 * count has no records to walk.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk handed back for the
 *                       same buffer; set to the next record on DECOD_OK, left unchanged
 *                       otherwise.
 * @retval DECOD_E_INVALID_BUFFER buffer is null; or, after the size check, the payload is not a
 *                                whole number of 8-byte records
 * @retval DECOD_E_SHORT_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_INVALID_PARAM cursor is null, or *cursor is not null and not the start of one of
 *                               the records of this buffer
 * @retval DECOD_E_NOT_FOUND no further record follows (or the payload is empty)
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkLdiProgress(const uint8_t *buffer, uint32_t bufferSize,
                                         const uint8_t **cursor);

/**
 * @brief Steps through the RC progress records (8 bytes each) in buffer order.
 * @ingroup decod_activity
 *
 * Visits each of the records decod_getBufferCountRCProgress counts, from payload offset 0
 * in buffer order. The count's buffer checks come first, in its order, so a buffer it does not
 * count has no records to walk.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk handed back for the
 *                       same buffer; set to the next record on DECOD_OK, left unchanged
 *                       otherwise.
 * @retval DECOD_E_INVALID_BUFFER buffer is null; or, after the size check, the payload is not a
 *                                whole number of 8-byte records
 * @retval DECOD_E_SHORT_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_INVALID_PARAM cursor is null, or *cursor is not null and not the start of one of
 *                               the records of this buffer
 * @retval DECOD_E_NOT_FOUND no further record follows (or the payload is empty)
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkRCProgress(const uint8_t *buffer, uint32_t bufferSize,
                                        const uint8_t **cursor);

/**
 * @brief Steps through the Synch progress records (8 bytes each) in buffer order.
 * @ingroup decod_activity
 *
 * Visits each of the records decod_getBufferCountSynchProgress counts, from payload offset 0
 * in buffer order. The count's buffer checks come first, in its order, so a buffer it does not
 * count has no records to walk.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk handed back for the
 *                       same buffer; set to the next record on DECOD_OK, left unchanged
 *                       otherwise.
 * @retval DECOD_E_INVALID_BUFFER buffer is null; or, after the size check, the payload is not a
 *                                whole number of 8-byte records
 * @retval DECOD_E_SHORT_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_INVALID_PARAM cursor is null, or *cursor is not null and not the start of one of
 *                               the records of this buffer
 * @retval DECOD_E_NOT_FOUND no further record follows (or the payload is empty)
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkSynchProgress(const uint8_t *buffer, uint32_t bufferSize,
                                           const uint8_t **cursor);

/**
 * @brief Steps through the event records (160 bytes each) in buffer order.
 * @ingroup decod_activity
 *
 * Visits each of the records decod_getBufferCountEventInfo counts, from payload offset 0
 * in buffer order. The count's buffer checks come first, in its order, so a buffer it does not
 * count has no records to walk.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer The API buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param[in,out] cursor In and out: null to start, else a record this walk handed back for the
 *                       same buffer; set to the next record on DECOD_OK, left unchanged
 *                       otherwise.
 * @retval DECOD_E_INVALID_BUFFER buffer is null; or, after the size check, the payload is not a
 *                                whole number of 160-byte records
 * @retval DECOD_E_SHORT_BUFFER bufferSize is below 64, or below 64 + payload length
 * @retval DECOD_E_INVALID_PARAM cursor is null, or *cursor is not null and not the start of one of
 *                               the records of this buffer
 * @retval DECOD_E_NOT_FOUND no further record follows (or the payload is empty)
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkEventInfo(const uint8_t *buffer, uint32_t bufferSize,
                                       const uint8_t **cursor);

/**
 * @brief Steps through the statistics records of one type in buffer order.
 * @ingroup decod_activity
 *
 * Visits, from buffer offset 72 in buffer order, every record decod_locateBufferStatistics can
 * hand back: at most as many as the count byte names, and only those wholly in the payload (the
 * walk ends at the first record that would cross its end), whatever their identifiers, including
 * records whose identifiers do not ascend, which the locate cannot reach. Its checks come first,
 * in its order.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer Statistics buffer (its 64-byte header and payload).
 * @param bufferSize Bytes the caller may read from buffer: at least 64 + payload length.
 * @param statsType Statistics type, 2 to 5, which fixes the record size (type 1 has no record
 *                  layout).
 * @param[in,out] cursor In and out: null to start, else a record this walk or the family's locate
 *                       handed back for the same buffer and type; set to the next record on
 *                       DECOD_OK, left unchanged otherwise.
 * @retval DECOD_E_NOT_FOUND decod_getBufferCountStats fails for any reason or counts 0; or, in a
 *                           later check, no further record follows: the count is reached, or the
 *                           next record would cross the payload end
 * @retval DECOD_E_INVALID_PARAM type 1 with a count above 0; or, in a later check, cursor is null,
 *                               or *cursor is not null and not the start of one of the counted
 *                               records that lie wholly in the payload
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkStatistics(const uint8_t *buffer, uint32_t bufferSize,
                                        uint8_t statsType, const uint8_t **cursor);

/**
 * @brief Steps through the missing drive records (248 bytes each) in buffer order.
 * @ingroup decod_enclosure
 *
 * Visits each of the records decod_getNumOfMissingPD counts, from buffer offset 72 in buffer
 * order. Where that count gives 0 for a buffer it cannot read, the walk tells the faults apart.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer Missing drive buffer; its payload length is trusted as far as the layout checks go
 *               (no buffer size is taken).
 * @param[in,out] cursor In and out: null to start, else a record this walk handed back for the
 *                       same buffer; set to the next record on DECOD_OK, left unchanged
 *                       otherwise.
 * @retval DECOD_E_INVALID_BUFFER buffer is null, or the payload is shorter than the 8-byte head,
 *                                or it holds at least 256 bytes but not the head and the records
 *                                its count names
 * @retval DECOD_E_NOT_FOUND the count is 0, or the payload holds the head but is below 256 bytes
 *                           (no records); or, in a later check, *cursor is the last counted
 *                           record
 * @retval DECOD_E_INVALID_PARAM cursor is null, or *cursor is not null and not the start of one of
 *                               the counted records
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkMissingPD(const uint8_t *buffer, const uint8_t **cursor);

/* ---- Strict size text (DECOD_1.1) ---- */

/** @ingroup decod_texts
 *  Faults decod_parseSizeStrict() names in its fault out-value. */
enum {
  DECOD_SIZE_FAULT_NONE = 0,              /**< the text is a size: no fault */
  DECOD_SIZE_FAULT_NEGATIVE = 1,          /**< the text starts with a minus sign */
  DECOD_SIZE_FAULT_NO_NUMBER = 2,         /**< no digit where the number starts */
  DECOD_SIZE_FAULT_NO_DECIMALS = 3,       /**< a point with no digit after it */
  DECOD_SIZE_FAULT_TOO_MANY_DECIMALS = 4, /**< more than two digits after the point */
  DECOD_SIZE_FAULT_TOO_LARGE = 5,         /**< the size is past 2^64 - 1 bytes */
  DECOD_SIZE_FAULT_BYTE_DECIMALS = 6,     /**< digits after the point of a plain byte count */
  DECOD_SIZE_FAULT_UNKNOWN_UNIT = 7,      /**< after the number, no K, M, G or T with B or iB */
  DECOD_SIZE_FAULT_TRAILING = 8           /**< characters after the unit */
};

/**
 * @brief Parses size text strictly, naming the fault: a number with at most two decimals and a
 *        unit, or a plain byte count.
 * @ingroup decod_texts
 *
 * The forms taken: digits, optionally a point and one or two digits, then a unit K, M, G or T
 * (either case) followed by B or by iB (lower-case i, B in either case), such as 100GB, 1.5TiB
 * or 512kb; KB and KiB are the same power of 1024. Without a unit, or with a lone B, the number
 * is a plain byte count without decimals (4096, 4096B). One decimal is tenths and two are
 * hundredths of the unit; the bytes below a whole byte are dropped. Nothing else is taken: no
 * sign, no white space, no characters after the unit. Unlike decod_getSize(), which reads what
 * it can, every text it takes it reads in full, and any size up to 2^64 - 1 bytes is taken.
 *
 * @param text      the size text, zero-terminated
 * @param[out] bytes   receives the byte count; written only on success
 * @param[out] fault   receives the fault, one of the DECOD_SIZE_FAULT_ values
 *                     (DECOD_SIZE_FAULT_NONE on success)
 * @param[out] faultAt receives where in the text the fault lies: 0 for a minus sign, a missing
 *                     number or a size too large; the character after the point for
 *                     DECOD_SIZE_FAULT_NO_DECIMALS; the third decimal for
 *                     DECOD_SIZE_FAULT_TOO_MANY_DECIMALS; the point for
 *                     DECOD_SIZE_FAULT_BYTE_DECIMALS; the unit's first character for
 *                     DECOD_SIZE_FAULT_UNKNOWN_UNIT; the first character after the unit for
 *                     DECOD_SIZE_FAULT_TRAILING; the text's length on success
 *
 * @retval DECOD_E_INVALID_PARAM  a null text, bytes, fault or faultAt; nothing is written
 * @retval DECOD_E_INVALID_SIZE   the text is no size; *fault and *faultAt say why and where, in
 *                                this order of checks: a minus sign first, no number, a point
 *                                without digits, more than two decimals, a whole part past
 *                                2^64 - 1, decimals of a byte count, an unknown unit, trailing
 *                                characters, a size past 2^64 - 1 bytes
 * @retval DECOD_OK               *bytes holds the byte count
 * @return a result code as listed
 *
 * Cost: linear in the text's length. Room: one u64 at bytes, one u32 at fault, one u64 at
 * faultAt.
 */
DECOD_API uint32_t decod_parseSizeStrict(const char *text, uint64_t *bytes, uint32_t *fault,
                                         uint64_t *faultAt);
/**
 * @brief Steps through the network settings records of one kind and owner in buffer order.
 * @ingroup decod_enclosure
 *
 * Visits each record of the entry (kind 4: the counted 152-byte records, kind 5: the one 144-byte
 * record) from buffer offset 72, whatever their port IDs, including records that
 * decod_locateNetworkSettings never hands back because an earlier one carries the same port ID.
 * The checks are those of decod_locateNetworkSettings, in its order.
 *
 * Cost: O(1) per step; a whole walk is O(N) in the records of the buffer.
 * @param buffer Network settings buffer; null is reported.
 * @param bufferSize Bytes the caller's buffer holds.
 * @param settingsKind Settings kind, 4 (a list of records) or 5 (one record).
 * @param ownerIndex Owner index, all 32 bits compared with the u16 field.
 * @param[in,out] cursor In and out: null to start, else a record this walk or
 *                       decod_locateNetworkSettings handed back for the same buffer, kind and
 *                       owner; set to the next record on DECOD_OK, left unchanged otherwise.
 * @retval DECOD_E_INVALID_PARAM the buffer is null; or, in a later check, cursor is null, or
 *   *cursor is not null and not the start of one of the entry's records
 * @retval DECOD_E_INVALID_BUFFER buffer size below 64, or below 64 + payload length
 * @retval DECOD_E_NETWORK_PORT_NOT_FOUND another kind or owner, or a payload too short for the
 *   entry head, the count or the records the entry claims
 * @retval DECOD_E_NOT_FOUND a kind-4 count of 0; or *cursor is the last record
 * @retval DECOD_OK *cursor is set to the next record (the first when it was null)
 */
DECOD_API uint32_t decod_walkNetworkSettings(const uint8_t *buffer, uint32_t bufferSize,
                                             uint16_t settingsKind, uint32_t ownerIndex,
                                             const uint8_t **cursor);

/* ---- Strict date, time and address text (DECOD_1.2) ---- */

/**
 * @ingroup decod_texts
 * Faults decod_parseDateStrict(), decod_parseTimeStrict() and decod_parseIPAddressStrict() name
 * in their fault out-value.
 */
enum {
  DECOD_TEXT_FAULT_NONE = 0,            /**< the text is taken: no fault */
  DECOD_TEXT_FAULT_NO_NUMBER = 1,       /**< no digit where a part starts (a sign, a space) */
  DECOD_TEXT_FAULT_TOO_FEW_DIGITS = 2,  /**< a part shorter than its width (a 2-digit year) */
  DECOD_TEXT_FAULT_TOO_MANY_DIGITS = 3, /**< a part longer than its width */
  DECOD_TEXT_FAULT_NO_SEPARATOR = 4,    /**< another character where the separator stands */
  DECOD_TEXT_FAULT_OUT_OF_RANGE = 5,    /**< a part outside its range (month 13, April 31, 24 h) */
  DECOD_TEXT_FAULT_TRAILING = 6         /**< characters after the last part */
};

/**
 * @brief Parses a date YYYY/MM/DD strictly, with the calendar checked and the fault named.
 * @ingroup decod_texts
 *
 * The form taken: a year of exactly four digits (0001 to 9999), '/', a month of one or two
 * digits (1 to 12), '/', a day of one or two digits (1 to the days of that month: February has
 * 29 in the leap years of the Gregorian calendar, years divisible by 4 but not by 100, or by
 * 400). Nothing else is taken: no sign, no white space, no characters after the day. Unlike
 * decod_retrieveDate(), which reads what it can and writes over the separators, every text it
 * takes it reads in full, and the text is only read. The parts are checked in text order, so the
 * fault named is the first one: "2007/2/30" is a range fault at the day, "1/5/2007" a year of too
 * few digits.
 *
 * @param text         the date text, zero-terminated
 * @param[out] year    receives the year, 1 to 9999; written only on success
 * @param[out] month   receives the month, 1 (January) to 12; written only on success
 * @param[out] day     receives the day of the month, from 1; written only on success
 * @param[out] fault   receives the fault, one of the DECOD_TEXT_FAULT_ values
 *                     (DECOD_TEXT_FAULT_NONE on success)
 * @param[out] faultAt receives where in the text the fault lies: the character where a part's
 *                     digit or a separator was due for DECOD_TEXT_FAULT_NO_NUMBER and
 *                     DECOD_TEXT_FAULT_NO_SEPARATOR; the part's first digit for
 *                     DECOD_TEXT_FAULT_TOO_FEW_DIGITS and DECOD_TEXT_FAULT_OUT_OF_RANGE; the first
 *                     digit past the width for DECOD_TEXT_FAULT_TOO_MANY_DIGITS; the first
 *                     character after the day for DECOD_TEXT_FAULT_TRAILING; the text's length on
 *                     success
 * @retval DECOD_E_INVALID_PARAM a null text or out-pointer; nothing is written
 * @retval DECOD_E_INVALID_DATE  the text is no date; *fault and *faultAt say why and where
 * @retval DECOD_OK              *year, *month and *day hold the date
 *
 * Cost: linear in the text's length. Room: one u16 at year, one u8 at month and day, one u32 at
 * fault, one u64 at faultAt.
 */
DECOD_API uint32_t decod_parseDateStrict(const char *text, uint16_t *year, uint8_t *month,
                                         uint8_t *day, uint32_t *fault, uint64_t *faultAt);

/**
 * @brief Parses a time of day hh:mm:ss strictly, with the ranges checked and the fault named.
 * @ingroup decod_texts
 *
 * The form taken: hour, ':', minute, ':', second, each of one or two digits; hour 0 to 23,
 * minute and second 0 to 59 (no leap second: decod_retrieveTime() takes 60). Nothing else is
 * taken: no sign, no white space, no characters after the second. The text is only read. The
 * fault named is the first one in text order, as for decod_parseDateStrict().
 *
 * @param text         the time text, zero-terminated
 * @param[out] hour    receives the hour, 0 to 23; written only on success
 * @param[out] minute  receives the minute, 0 to 59; written only on success
 * @param[out] second  receives the second, 0 to 59; written only on success
 * @param[out] fault   receives the fault, one of the DECOD_TEXT_FAULT_ values
 *                     (DECOD_TEXT_FAULT_NONE on success)
 * @param[out] faultAt receives where in the text the fault lies, by the rules of
 *                     decod_parseDateStrict(); the text's length on success
 * @retval DECOD_E_INVALID_PARAM a null text or out-pointer; nothing is written
 * @retval DECOD_E_INVALID_TIME  the text is no time of day; *fault and *faultAt say why and where
 * @retval DECOD_OK              *hour, *minute and *second hold the time
 *
 * Cost: linear in the text's length. Room: one u8 at hour, minute and second, one u32 at fault,
 * one u64 at faultAt.
 */
DECOD_API uint32_t decod_parseTimeStrict(const char *text, uint8_t *hour, uint8_t *minute,
                                         uint8_t *second, uint32_t *fault, uint64_t *faultAt);

/**
 * @brief Parses a dotted IPv4 address strictly, with each number checked and the fault named.
 * @ingroup decod_texts
 *
 * The form taken: four numbers of one to three digits, each 0 to 255, with one '.' between
 * them. Nothing else is taken: no sign, no white space, no fifth part, no characters after the
 * fourth number; no number is taken modulo 256 as decod_retrieveIPAddress() does. The text is
 * only read. The fault named is the first one in text order, as for decod_parseDateStrict().
 *
 * @param text         the address text, zero-terminated
 * @param[out] address receives the 4 address bytes, most significant first; written only on
 *                     success
 * @param[out] fault   receives the fault, one of the DECOD_TEXT_FAULT_ values
 *                     (DECOD_TEXT_FAULT_NONE on success)
 * @param[out] faultAt receives where in the text the fault lies, by the rules of
 *                     decod_parseDateStrict(); the text's length on success
 * @retval DECOD_E_INVALID_PARAM      a null text or out-pointer; nothing is written
 * @retval DECOD_E_INVALID_IP_ADDRESS the text is no IPv4 address; *fault and *faultAt say why and
 *                                    where
 * @retval DECOD_OK                   the four bytes are stored
 *
 * Cost: linear in the text's length. Room: 4 bytes at address, one u32 at fault, one u64 at
 * faultAt.
 */
DECOD_API uint32_t decod_parseIPAddressStrict(const char *text, uint8_t *address, uint32_t *fault,
                                              uint64_t *faultAt);

/* ---- Many records a call (DECOD_1.2) ---- */

/**
 * The walks decod_walkRecords() runs: each names the one-call walk whose records it hands out.
 * @ingroup decod_frame
 */
enum {
  DECOD_WALK_CTRL_INFO = 1,              /**< decod_walkCtrlInfo() */
  DECOD_WALK_PHYDRV_INFO = 2,            /**< decod_walkPhyDrvInfo() */
  DECOD_WALK_LOGDRV_INFO = 3,            /**< decod_walkLogDrvInfo() */
  DECOD_WALK_LOGDRV_SETTINGS = 4,        /**< decod_walkLogDrvSettings() */
  DECOD_WALK_MIGRATION_PROG = 5,         /**< decod_walkMigrationProg() */
  DECOD_WALK_ARRAY_INFO = 6,             /**< decod_walkArrayInfo() */
  DECOD_WALK_DISK_ARRAY_CFG = 7,         /**< decod_walkDiskArrayCfg(), with lengths */
  DECOD_WALK_DISK_ARRAY_SETTINGS = 8,    /**< decod_walkDiskArraySettings() */
  DECOD_WALK_SPARE_INFO = 9,             /**< decod_walkSpareInfo(), with lengths */
  DECOD_WALK_SPARE_INFO_OF_ARRAY = 10,   /**< decod_walkSpareInfoOfArray(), argument the array
                                              ID, with lengths */
  DECOD_WALK_NODE_INFO = 11,             /**< decod_walkNodeInfo() */
  DECOD_WALK_LMM_ENTRIES = 12,           /**< decod_walkLMMEntries() */
  DECOD_WALK_ISCSI_PORT_SETTINGS = 13,   /**< decod_walkISCSIPortSettings() */
  DECOD_WALK_ISCSI_PORT_DATA = 14,       /**< decod_walkISCSIPortData() */
  DECOD_WALK_ISCSI_TCPIP_DATA = 15,      /**< decod_walkISCSITcpIpData() */
  DECOD_WALK_ISCSI_TCPIP_SETTINGS = 16,  /**< decod_walkISCSITcpIpSettings() */
  DECOD_WALK_ISCSI_SLP_DATA = 17,        /**< decod_walkISCSISLPData() */
  DECOD_WALK_ISCSI_ISNS_DATA = 18,       /**< decod_walkISCSIISNSData() */
  DECOD_WALK_REBUILD_PROGRESS = 19,      /**< decod_walkRebuildProgress() */
  DECOD_WALK_LDI_PROGRESS = 20,          /**< decod_walkLdiProgress() */
  DECOD_WALK_RC_PROGRESS = 21,           /**< decod_walkRCProgress() */
  DECOD_WALK_SYNCH_PROGRESS = 22,        /**< decod_walkSynchProgress() */
  DECOD_WALK_EVENT_INFO = 23,            /**< decod_walkEventInfo() */
  DECOD_WALK_STATISTICS = 24,            /**< decod_walkStatistics(), argument the type */
  DECOD_WALK_MISSING_PD = 25,            /**< decod_walkMissingPD() */
  DECOD_WALK_NETWORK_SETTINGS_LIST = 26, /**< decod_walkNetworkSettings() of kind 4, argument
                                              the owner index */
  DECOD_WALK_NETWORK_SETTINGS_ONE = 27   /**< decod_walkNetworkSettings() of kind 5, argument
                                              the owner index */
};

/**
 * @brief Hands out the next records of a walk, many a call: their buffer offsets into the
 *        caller's array, with a cursor to resume.
 * @ingroup decod_frame
 *
 * Runs the one-call walk that @p kind names, step after step, and stores the buffer offset (from
 * byte 0 of the header) of each record it visits, until @p capacity offsets are stored or the
 * walk stops. The records, their order and the code the walk stops with are exactly those of the
 * one-call walk: on every buffer, a loop of calls with a capacity of 1 and one with any other
 * capacity store the same offsets.
 *
 * Unlike the one-call walks of the iSCSI, LMM, node info and missing drive families, which take
 * no buffer size and trust the payload length, this function takes one for every kind: for those
 * kinds a non-null buffer below 64 bytes, or below 64 + the payload length its header declares,
 * is refused before the first step, so no byte past bufferSize is read whatever the header says.
 * The other kinds check the size in their walk, with their codes.
 *
 * Cost: O(1) per record handed out. Room: capacity u32 at offsets (and at lengths when given).
 * @param kind        the walk, one of the DECOD_WALK_ values
 * @param buffer      the buffer the walk reads; a null one is reported as its walk reports it
 * @param bufferSize  bytes the caller may read from buffer
 * @param argument    the walk's argument: the statistics type (0 to 255) for
 *                    DECOD_WALK_STATISTICS, the array ID for DECOD_WALK_SPARE_INFO_OF_ARRAY, the
 *                    owner index for the network settings kinds; ignored by the other kinds
 * @param[in,out] cursor 0 to start; else a value this function stored for the same buffer, kind
 *                    and argument. On return it names the last record handed out (unchanged when
 *                    none was). Its value is opaque; a forged one is refused as the walk refuses a
 *                    cursor that is no record of it.
 * @param[out] offsets receives the buffer offsets of the records, in walk order
 * @param[out] lengths null, or receives the length of each record for the kinds whose walk
 *                    reports one (DECOD_WALK_DISK_ARRAY_CFG, DECOD_WALK_SPARE_INFO,
 *                    DECOD_WALK_SPARE_INFO_OF_ARRAY) and 0 for the others
 * @param capacity    the room of offsets (and lengths), in records; at least 1
 * @param[out] count  receives the number of offsets stored, 0 to capacity, on every return but
 *                    DECOD_E_INVALID_PARAM and DECOD_E_INVALID_TYPE for the checks below
 * @retval DECOD_E_INVALID_TYPE   kind is none of the DECOD_WALK_ values; nothing is written
 * @retval DECOD_E_INVALID_PARAM  a null cursor, offsets or count, a capacity of 0, a statistics
 *                                type above 255, or a cursor whose offset is not below
 *                                bufferSize; nothing is written. Else the walk's own
 *                                DECOD_E_INVALID_PARAM (a cursor that is no record of it), with
 *                                *count 0
 * @retval DECOD_E_INVALID_BUFFER a kind whose walk takes no buffer size, with bufferSize below 64
 *                                or below 64 + the declared payload length; *count is 0. Else
 *                                the walk's own buffer fault, after *count records
 * @retval DECOD_E_NOT_FOUND      the walk ended after the *count records stored (0 when it had
 *                                none, or none after the cursor); for the walks that report a
 *                                fault as DECOD_E_NOT_FOUND, that fault
 * @retval DECOD_OK               capacity records are stored; more may follow: call again with
 *                                the cursor
 * @return any other code the walk stops with, after the *count records stored before it
 */
DECOD_API uint32_t decod_walkRecords(uint32_t kind, const uint8_t *buffer, uint32_t bufferSize,
                                     uint32_t argument, uint64_t *cursor, uint32_t *offsets,
                                     uint32_t *lengths, uint32_t capacity, uint32_t *count);

#ifdef __cplusplus
}
#endif

#endif /* DECOD_H */
