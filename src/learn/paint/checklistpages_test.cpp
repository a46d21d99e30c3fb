// The printed checklist of the shipped data: Ontario fits four Letter pages, and the PDF is
// written through the atomic writer.
#include "learn/paint/checklistpages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>

#include "core/paths.h"
#include "log/taxonomy.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"

namespace featherly {
namespace {

// Loads the program data from the folder in FEATHERLY_PROGRAM_DIR, makes a checklist of it and
// renders that twice, to bytes in memory and to a file. The helper checks its loads with EXPECT,
// so a failed load is reported but a checklist still comes back; the species count in the test is
// what stops the run then. The region name is fixed to go with code 6, which the test passes.
Checklist shippedChecklist(int region) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    EXPECT_NE(dir, nullptr);
    AppState state;
    state.programDirectory = dir ? dir : "";
    FileError error;
    EXPECT_TRUE(loadSpeciesIndex(state, &error)) << error.message();
    EXPECT_TRUE(loadRegionStatus(state, region, &error)) << error.message();
    state.regionCode = region;
    state.regionName = "Ontario";
    FileError taxaError;
    const auto taxonomy = Taxonomy::load(dataPath(state.programDirectory, files::Taxa), &taxaError);
    EXPECT_TRUE(taxonomy) << taxaError.message();
    return checklistOf(state, taxonomy ? *taxonomy : Taxonomy{}, {});
}

TEST(ChecklistPages, OntarioFitsFourLetterPages) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    // Qt needs the application object before text can be laid out; it keeps references to argc and
    // argv, so both must outlive it.
    QGuiApplication app(argc, argv);
    const Checklist ontario = shippedChecklist(6);
    ASSERT_GT(ontario.speciesCount(), 300u);
    int pages = 0;
    const QByteArray pdf =
        checklistPdf(ontario, {QStringLiteral("Ontario"), QStringLiteral("the life list")}, &pages);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, 4);

    // The process id in the name keeps test runs at the same time from writing the same file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("featherly-checklist-" + std::to_string(::getpid()) + ".pdf"))
                                 .string();
    FileError error;
    ASSERT_TRUE(writeChecklistPdf(path, ontario,
                                  {QStringLiteral("Ontario"), QStringLiteral("the life list")},
                                  &pages, &error))
        << error.message();
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    // The copy has to be taken before the file is removed below.
    if (const char* keep = std::getenv("FEATHERLY_KEEP_CHECKLIST"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(path);
    // Under a device, not a folder: no file can be made there, even by root.
    EXPECT_FALSE(writeChecklistPdf("/dev/null/list.pdf", ontario, {}, &pages, &error));
    EXPECT_NE(error.message().find("/dev/null/list.pdf"), std::string::npos) << error.message();
}

}  // namespace
}  // namespace featherly
