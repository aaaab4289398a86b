package com.pogwump.game;

import java.io.IOException;
import java.nio.file.FileVisitResult;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.SimpleFileVisitor;
import java.nio.file.attribute.BasicFileAttributes;

// Removing a directory with everything below it. Symbolic links are removed as
// links, never followed, so nothing outside the tree is touched.
final class FileTree {
    private FileTree() {}

    // True when the path is gone afterwards: removed, or not there at all.
    static boolean remove(String path) {
        if (path == null || path.isEmpty()) return false;
        Path root = Paths.get(path);
        if (!Files.exists(root, LinkOption.NOFOLLOW_LINKS)) return true;
        try {
            Files.walkFileTree(root, new SimpleFileVisitor<Path>() {
                @Override
                public FileVisitResult visitFile(Path file, BasicFileAttributes attrs) throws IOException {
                    Files.delete(file);
                    return FileVisitResult.CONTINUE;
                }

                @Override
                public FileVisitResult postVisitDirectory(Path dir, IOException failure) throws IOException {
                    if (failure != null) throw failure;
                    Files.delete(dir);
                    return FileVisitResult.CONTINUE;
                }
            });
            return true;
        } catch (IOException | SecurityException e) {
            return false;
        }
    }
}
