// Every stored song exported, printed and played as a user's copy of this
// build would, against its references: a change to what a song draws, prints
// or plays fails here, naming the song and the page. With
// SORVELA_UPDATE_REFERENCES=1 (scripts/update-references.sh) the outputs
// become the references instead.
#include <gtest/gtest.h>

#include <QDir>
#include <cctype>
#include <string>
#include <vector>

#include "song_check.h"

namespace {

using namespace stored_songs;

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::vector<std::string> songNames() {
    std::vector<std::string> names;
    for (const QString& song : songs()) names.push_back(song.toStdString());
    return names;
}

class StoredSong : public ::testing::TestWithParam<std::string> {
  public:
    // The outputs of every song this run checks are made side by side before
    // the first is compared: one song when ctest runs each alone, all of
    // them when the program runs whole.
    static void SetUpTestSuite() {
        const ::testing::TestSuite& suite = *::testing::UnitTest::GetInstance()->current_test_suite();
        const QStringList stored = songs();
        QStringList chosen;
        for (int k = 0; k < suite.total_test_count(); ++k) {
            const std::string name = suite.GetTestInfo(k)->name();
            for (qsizetype i = 0; i < stored.size(); ++i)
                if (suite.GetTestInfo(k)->should_run() &&
                    name.ends_with("/" + testName({stored[i].toStdString(), size_t(i)})))
                    chosen << stored[i];
        }
        makeOutputs(chosen);
    }
};

TEST_P(StoredSong, DrawsPrintsAndPlaysAsItsReferences) {
    const QString song = QString::fromStdString(GetParam());
    const QString outputs = outputsOf(song);
    if (qEnvironmentVariableIntValue("SORVELA_UPDATE_REFERENCES") == 1) {
        replaceReferences(song, outputs);
        return;
    }
    const QStringList changed = differences(song, outputs, referencesOf(song));
    EXPECT_TRUE(changed.isEmpty()) << changed.join(QLatin1Char('\n')).toStdString()
                                   << "\nA change that is meant is named in its commit, with the references "
                                      "made again by scripts/update-references.sh.";
}

INSTANTIATE_TEST_SUITE_P(Corpus, StoredSong, ::testing::ValuesIn(songNames()), testName);

TEST(StoredSongs, EveryReferenceBelongsToASong) {
    const QStringList stored = songs();
    EXPECT_GE(stored.size(), 1);
    for (const QString& folder :
         QDir(QStringLiteral(STORED_SONGS "/references")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(stored.contains(folder))
            << "references of a song that is not stored: " << folder.toStdString();
}

}  // namespace
