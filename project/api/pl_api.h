/* The module's flat interface: life cycle, projects, caches, archives and locks.
   Every function answers 1 for success and 0 for failure unless it says otherwise.
   Texts are narrow, zero-terminated; project and scenario names must be plain
   names (no separators, not "." or ".."). */
#ifndef PL_PROJECT_API_PL_API_H_
#define PL_PROJECT_API_PL_API_H_

#include <stdint.h>

#include "platform/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Life cycle ----------------------------------------------------------
   A host calls one of the three initialisations, then plLogin, then project
   calls, and last one of the two terminations; it may initialise again after
   terminating. An empty product name fails. */

/* Starts the base library and the units of measure with the installation's
   property file; on success makes the template and card-layout lists. */
PL_EXPORT int plInitialize(const char* product);
/* Registers the product, starts the object-file loader and the units of
   measure; on success makes the template and card-layout lists. */
PL_EXPORT int plInit(const char* product);
/* The same as plInit. */
PL_EXPORT int plInNo(const char* product);
/* Logs the session's user in. The user is the account the process runs
   under: `user` null or empty takes it, any other name is refused.
   `reserved` is not used. */
PL_EXPORT int plLogin(const char* user, const char* reserved);
/* Stops the units, commits the open object files, stops the base library and
   deletes the template list, the pipe-specification cache and the
   card-layout list; always 1. */
PL_EXPORT int plTerminate(void);
/* As plTerminate, but keeps the pipe-specification cache; always 1. */
PL_EXPORT int plTrNo(void);
/* Clears the per-object state of the cached templates, when initialised. */
PL_EXPORT void plClearTemplateVar(void);
/* Sizing stubs: plInit_Sizing does nothing and answers 0; GetSizingCosting
   answers the sizing-costing flag, which nothing sets (0). */
PL_EXPORT int plInit_Sizing(void* unused);
PL_EXPORT int GetSizingCosting(void);

/* Copies the interface version ("1.0 beta 1") into `buffer` of `size` bytes,
   always terminated; answers 0 when it had to be cut (or `size` < 1). */
PL_EXPORT int plGetAPIVersion(char* buffer, int size);

/* ---- Host callback -------------------------------------------------------
   A host may give a project accessor a function that is told of every item
   a merge or an import added to the project: the item's object name and why. */

typedef enum enumPlAPICallbackReason {
  PL_API_CALLBACK_COMPONENT = 1,
  PL_API_CALLBACK_AREA = 2,
  PL_API_CALLBACK_STREAM = 3
} enumPlAPICallbackReason;

typedef void (*PlAPICallback)(const char* name, enumPlAPICallbackReason reason);

/* ---- Scenario locks --------------------------------------------------------
   "PROJECT.LCK" in a scenario's archive directory (location\project\scenario,
   the location being the current project location) holds one record:
   the lock number ("%8X"), user, computer and the lock file's path joined by
   '|'. The lock is created exclusively and held while this process lives;
   only the process that holds a lock releases it, or, once its holder has
   ended, the same user on the same computer. */

/* Locks the scenario with `lock_number`; 0 when it is locked already. The
   third argument is not used. */
PL_EXPORT int ovrlock_lock_project(const char* project, const char* scenario, int unused, uintptr_t lock_number);
/* Releases this process's lock of the scenario under `location` (null or
   empty: the current project location); 1 when the lock file was deleted. */
PL_EXPORT int ovrlock_unlock_project(const char* project, const char* scenario, const char* location);
/* Adds the lock file's record to "SESSION.LCK" in the cache root and makes
   its scenario current; 1 when a record was added. */
PL_EXPORT int plCacheSessionLock(const char* lock_file);
/* Removes every record equal to the lock file's from "SESSION.LCK",
   deleting the file when none is left; 0 when nothing could be read. */
PL_EXPORT int plCacheSessionUnlock(const char* lock_file);
/* 1 when the scenario (under `location`, null: the current project
   location) has a stale lock of this user on this computer. */
PL_EXPORT int DidILockTheProjectScenario(const char* project, const char* scenario, const char* location);
/* Copies the lock file's user and computer and its last-write time
   ("dd/mm/yyyy  hh:mm") into the buffers; 1 when the file could be read. */
PL_EXPORT int GetLockedProjectInfo(const char* lock_file, char* user, unsigned int user_size, char* computer,
                                   unsigned int computer_size, char* time, unsigned int time_size);

/* ---- Cache and archive -------------------------------------------------- */

/* Locks an archived scenario and copies it into the local cache
   (ProjectsDir\project\scenario), replacing the cached copy. 0 without a
   message when the scenario is not archived; other failures show a message
   and leave no lock. The third argument is not used. */
PL_EXPORT int plCacheCreateProject(const char* project, const char* scenario, int unused, uintptr_t lock_number);
/* Saves the cached source scenario into the archive as the target scenario,
   as a directory tree (`tree_copy`, or when archives are not compressed) or
   as its archive files. `location` null: the current project location. A
   save under another name moves the lock to the target first. */
PL_EXPORT int plCacheArchiveProject(const char* source_project, const char* target_project,
                                    const char* source_scenario, const char* target_scenario,
                                    const char* location, int tree_copy, uintptr_t lock_number);
/* Releases the scenario's lock (ovrlock_unlock_project at the current location). */
PL_EXPORT int plCloseProject(const char* project, const char* scenario);
/* Deletes the cached scenario (none: the current scenario, or the whole
   cached project when none is current) and the project's directory when it
   is left empty; the lock is not touched. 0 when nothing was there or it
   could not be deleted. */
PL_EXPORT int plCacheDeleteProject(const char* project, const char* scenario);
/* plCacheDeleteProject(project, none). */
PL_EXPORT int plDeleteProject(const char* project);
PL_EXPORT int plDeleteCache(const char* project);
/* Empties the local cache but for the scenarios "SESSION.LCK" lists (locks
   this installation took and has not released) and that file; always 1. */
PL_EXPORT int plCachePurgeProjects(void);
/* Copies the cached scenario "BaseCase" of the source to the target project. */
PL_EXPORT int plCopyProject(const char* source_project, const char* target_project);
/* The project names of the cache, and of the installation's archive root,
   one per line into `buffer` of `size` bytes; whole names only, always
   terminated; 0 when some did not fit or the root cannot be read.
   (plGetProjectNames and its kin in project/session/project_functions.h
   fill a list instead.) */
PL_EXPORT int plGetProjectNamesText(char* buffer, unsigned int size);
PL_EXPORT int plCacheGetProjectNamesText(char* buffer, unsigned int size);
PL_EXPORT int plArchiveGetProjectNamesText(char* buffer, unsigned int size);
/* Deletes the project from the archive (the current project location);
   refused while a scenario of it is locked by another. */
PL_EXPORT int plArchiveDeleteProject(const char* project);
/* Copies the archived source scenario to target project\target scenario in
   the installation's archive root, without its lock file; refused when the
   target is locked by another. */
PL_EXPORT int plArchiveCopyProject(const char* source_project, const char* source_scenario,
                                   const char* target_project, const char* target_scenario);
/* Renumbers the cached scenario's areas and/or components; neither flag gives 0. */
PL_EXPORT int plRenumberProject(const char* project, const char* scenario, int areas, int components);
/* 1 when the cached scenario's next report group number is above 0. */
PL_EXPORT int plIsProjectNumbered(const char* project, const char* scenario);
/* The scenario's cache directory into `directory` (512 bytes); the last
   argument is not used. */
PL_EXPORT int plGetProjectDir(const char* project, const char* scenario, char* directory, int unused);
/* The current project location into `buffer` (512 bytes); the last argument
   is not used. */
PL_EXPORT int plGetProjectLocation(char* buffer, int unused);
/* The simulator type of "Input File Format" in "projinfo" of the current
   directory; 0 when it cannot be read. */
PL_EXPORT int GetSimulatorType(void);

/* ---- Project configuration files -------------------------------------------- */

/* Applies the library file `file_name` (a plain name in the class's library
   directory) of configuration class `config_class` to the cached scenario:
   copies it in under the class's file name, records the name in "Project
   Information" and commits the class's configuration. Class 2705 takes a
   simulator source instead, 2806 an input file name (only recorded); the
   classes 22018, 22021 and 22023 are refused. For 22011 the check, when
   given, receives 1 for fewer than 1000 pipe specifications, else -1. The
   scenario changes whole, a process killed meanwhile included, and the
   apply is refused while another process changes the scenario. */
PL_EXPORT int plSetProjectConfig(const char* project, const char* scenario, const char* file_name,
                                 int config_class, int* pipe_spec_check);

/* ---- Compressed scenario archives ------------------------------------------ */

/* Packs the scenario directory base\project\scenario into its archive
   files: flag 1 "<scenario>.pzp", flag 2 "<scenario>.szp". */
PL_EXPORT int CorePlZip(const char* base_directory, const char* project, const char* scenario, int flags);
/* Unpacks the scenario's archive files found in `directory`; 1 whenever a
   directory is given and no archive found was refused. `rename_directory` is
   where a misnamed archive is renamed. An archive with an entry that would
   leave the directory, or a link, or claiming more than there is room for, is
   not unpacked at all: a message box says why, and the answer is 0. Lock
   files ("*.lck") are never unpacked. */
PL_EXPORT int CorePlUnzip(const char* directory, const char* scenario, const char* rename_directory);
/* 1 when the scenario directory holds the marker "_$project.aee" (ready to open). */
PL_EXPORT int Pre_OpenCheck(const char* directory);
/* 1 unless the setting "ArchiveInCompressionMode" is 0. */
PL_EXPORT int Archive_InZipFormat(void);

/* ---- Legacy import ---------------------------------------------------------
   Estimate files of older generations. Specs type: 1 a PL2000-generation deck
   directory (holding "specs" or "specs.pl2"), 2 and 3 a ZP deck, 4 and 5 the
   scenario's scrambled standard-basis file "STD.STD", which the converter
   program "Trisolm.exe" of the installation (SourceDir) turns into a plain
   deck. Every working file lives in a temporary directory of the call; only
   the files the import means to leave ("coa.dat", "pipespec.dat", the
   rewritten "STD.STD") reach the scenario, each replaced whole. */

/* Imports `source` into the cached scenario. The "Explosion Build Number"
   of "Project File Information" and of "Standard Basis File Information"
   ("STD") are lowered by one, so that the next explosion runs, once the type
   is known to be 1 to 5. Types 1-3: 0 when the deck cannot be found,
   names no units or the deck import fails. Types 4-5 (`source` not used):
   0, importing nothing, when the converter is not installed, does not exit
   with 0, leaves no deck with "T 1" and "T 2" cards, or the deck's format
   digit (column 72 of "T 1") is no digit from 1 to 9; else 1. */
PL_EXPORT int plImportExternalFile(const char* project, const char* scenario, int specs_type, const char* source);
/* Imports a library or configuration file of class `class_id` to the
   destination base path (no extension). Classes 2213 and 2220 copy the file
   to the destination with ".DAT" or ".COA" appended; this form never writes
   into `destination` (its size is unknown): the sized form below gives the
   name back. 9000 and 9500 import a unit-cost or equipment-model library
   text; a library this call created is deleted again when the import stores
   nothing. 2205 imports a standard basis by `specs_type` 1-5 (0 otherwise).
   1, or 0 on failure. */
PL_EXPORT int plImportExternalLibrariesFile(const char* source, char* destination, int specs_type,
                                            unsigned long class_id);
/* The same; for 2213 and 2220 the name with its extension is written back
   into `destination` of `size` bytes, and 0, with nothing copied, when it
   does not fit. */
PL_EXPORT int plImportExternalLibrariesFileN(const char* source, char* destination, unsigned int size,
                                             int specs_type, unsigned long class_id);

/* The units of a ZP deck ("ZP1" card, columns 72-77) or of a PL2000 deck
   ("T 2" card, columns 75-80) into `units` (7 bytes): "I-P", "METRIC", or
   "ERR" when the card names neither; left alone without such a card. 0 when
   the file cannot be opened or the deck says "ERR", else 1. */
PL_EXPORT int find_units_type(const char* deck, char* units);
PL_EXPORT int find_units_type_pl2000(const char* deck, char* units);
/* As find_units_type_pl2000; answers the deck format digit, column 72 of the
   last "T 1" card before "T 2" (0 when none or no digit, or no file). */
PL_EXPORT int find_units_type_pl2000_and_ver(const char* deck, char* units);
/* Mode 1 a PL2000 deck, 2 and 3 a ZP deck: the units found (empty when none)
   into `units` (7 bytes), 1; 0 for any other mode, `units` untouched. */
PL_EXPORT int GetUOMfromSrc(int mode, const char* deck, char* units);
/* 1 for a file in a directory whose name ends in "ip", 2 in "met" or
   "metric" (any case), else 0. */
PL_EXPORT int GetUnitTypeFromPath(const char* path);
/* The code-of-accounts file the deck's first card names (an "A1" card with
   0 in columns 10-13, the name in 18-29) into `name` (13 bytes); 0 when it
   names none, names no plain file name, or the deck cannot be opened. */
PL_EXPORT int find_coa_file_name(const char* deck, char* name);
/* Writes one line "%d\n" per component flagged for scheduling
   ("CpScheduleDetails" 1; object names beginning "D", "E", "C" or "Y") of
   every area: its reference number. A message box when the file cannot be
   made; an empty file for a project that cannot be opened. */
PL_EXPORT void CreateEquipmentListForScheduling(const char* project, const char* scenario, const char* output);

/* ---- Unit-cost library items ---------------------------------------------
   The item and the lists are the project layer's classes (CplUCLObject,
   CStrList), opaque to C. */

#ifdef __cplusplus
class CplUCLObject;
class CStrList;
#else
typedef struct CplUCLObject CplUCLObject;
typedef struct CStrList CStrList;
#endif

/* Adds every entry of a unit-cost library item as the next column of the
   three multi-entry lists (slot names, values, facet texts; not cleared
   first) and counts the columns added in `*count` (set to 0 first); 0 for a
   null or invalid item, a null pointer, or an item without an entry set. */
PL_EXPORT int GetUCLEntryValues(CplUCLObject* item, int* count, CStrList* names, CStrList* values,
                                CStrList* facets);

#ifdef __cplusplus
}
#endif

#endif /* PL_PROJECT_API_PL_API_H_ */
