/*
 * Checks documentKind against a table of paths and first bytes, with no files involved, and
 * documentHead against a FIFO, a regular file and a missing one in a temporary folder.
 */
#include "shell/documents.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using featherly::documentHead;
using featherly::DocumentKind;
using featherly::documentKind;

TEST(DocumentKindTest, ExtensionThenHeaderTellsAListFromAnEbirdFile) {
    // Holds exactly 18 commas, the fewest that documentKind takes for a record format line; with
    // one fewer it would be a custom list.
    const std::string recordLine =
        "Blue Jay,Cyanocitta,cristata,2,,Backyard,,,05/12/2024,07:30,ON,CA,incidental,1,,N,,,";
    // Only five commas, so it is recognised by "Common Name" together with a comma, not by the
    // count.
    const std::string myEbirdHeader =
        "Submission ID,Common Name,Scientific Name,Taxonomic Order,Count,State/Province";
    const std::string listRecords(64, ' ');
    // The quoted row has 18 commas too, but all inside quotes, so they count as none and the file
    // stays a custom list.
    struct Case {
        const char* name;
        std::string path;
        std::string head;
        DocumentKind kind;
    } cases[] = {
        {"list by extension", "/home/u/yard.lst", listRecords, DocumentKind::CustomList},
        {"extension in capitals", "/home/u/YARD.LST", "", DocumentKind::CustomList},
        {"csv by extension, whatever it holds", "/tmp/x.CSV", listRecords, DocumentKind::EbirdCsv},
        {"a list's extension wins over CSV text", "/tmp/odd.lst", myEbirdHeader,
         DocumentKind::CustomList},
        {"My eBird Data header, no extension", "/tmp/MyEBirdData", myEbirdHeader + "\r\nS1,...",
         DocumentKind::EbirdCsv},
        {"record format line, other extension", "/tmp/export.txt", recordLine + "\r\n",
         DocumentKind::EbirdCsv},
        {"commas inside quotes are one field", "/tmp/notes.txt",
         "\"a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s\"", DocumentKind::CustomList},
        {"status records, no extension", "/tmp/yard", listRecords + "CW-   FW-",
         DocumentKind::CustomList},
        {"an unreadable file is opened as a list, which reports why", "/tmp/none", "",
         DocumentKind::CustomList},
    };
    for (const Case& c : cases) EXPECT_EQ(documentKind(c.path, c.head), c.kind) << c.name;
}

TEST(DocumentKindTest, TheHeadOfAFifoIsNotWaitedFor) {
    // The process number keeps runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("featherly-documents-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "pipe.lst").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(documentHead(fifo), "");  // returns at once: no writer ever opens it
    const std::string file = (dir / "export").string();
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before documentHead reads it.
    std::ofstream(file) << "Common Name,Count\n";
    EXPECT_EQ(documentHead(file), "Common Name,Count\n");
    EXPECT_EQ(documentHead((dir / "missing").string()), "");
    std::filesystem::remove_all(dir);
}
