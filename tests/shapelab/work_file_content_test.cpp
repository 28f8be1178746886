// The dialog's type list as the build puts it in the lab's module file: it knows a painting
// file as this program writes it.
#include "activities/shapelab/lab_file.h"
#include "activities/shapelab/work_file.h"
#include "lab_module_file.h"
#include "rsrc_fixture.h"

#include <memory>

namespace brel_test {
namespace {

using WorkFileContentTest = RsrcTest;

TEST_F(WorkFileContentTest, TheBuiltTypeListKnowsAPaintingFileAndNothingElse) {
    const LabModuleFile module;
    const auto item = module.Item(kFileTypeListType, 0);
    ASSERT_TRUE(item);
    // Parse gives an empty result for an item it cannot read, so the list must be checked before
    // use.
    auto list = FileTypeList::Parse(*item);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Filter(), "Paintings (*.rsc)|*.rsc||");
    ASSERT_EQ(list->Types().size(), 1u);
    EXPECT_EQ(list->Types()[0].extension, "rsc");

    const std::string painting = (root() / "painting.rsc").string();
    {
        auto file = platform::File::open(painting, platform::FileAccess::ReadWrite,
                                         platform::FileCreation::CreateAlways,
                                         platform::FileShare::DenyNone);
        ASSERT_TRUE(file);
        // Declared after the file it writes to, so it is destroyed first. Both are gone at the end
        // of this block, before CheckFileType opens the same path.
        CRsrcFile container(host, kLabModule, &*file);
        auto record = std::make_unique<WorkRecord>();
        record->SetPaintType(1);
        record->SetPaletteSet(1);
        ASSERT_EQ(container.AddResourceData(record->bytes.data(), kWorkRecordSize, kWorkChunk,
                                            kLabModule),
                  0);
    }
    const std::string other = (root() / "notes.rsc").string();
    // The name ends in .rsc like a painting's, so the answer has to come from the contents and not
    // from the extension.
    std::ofstream(other) << "Some notes, long enough to hold a signature.";

    // With checking off, CheckFileType answers 0 without looking. Here 0 means the first type in
    // the list and -1 means that no type matched.
    list->checksTypes = true;
    EXPECT_EQ(list->CheckFileType(painting), 0);
    EXPECT_EQ(list->CheckFileType(other), -1);
}

} // namespace
} // namespace brel_test
