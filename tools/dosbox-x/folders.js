'use strict';
// Copies host folders into the emulator's in-memory file system and the
// changes made there back out. Symbolic links are neither copied nor touched.
const fs = require('fs');
const path = require('path');

// What the user may not read is not copied (and so never touched).
function unreadable(error) {
    return error.code === 'EACCES' || error.code === 'EPERM';
}

function listed(dir) {
    try {
        return fs.readdirSync(dir, { encoding: 'buffer' });
    } catch (error) {
        if (unreadable(error)) return [];
        throw error;
    }
}

function readable(file) {
    try {
        return fs.readFileSync(file);
    } catch (error) {
        if (unreadable(error)) return null;
        throw error;
    }
}

// Copies hostDir into memDir (FS: the Emscripten file system object) and
// returns what it copied: relative path => { directory, size, mtimeMs, writable }.
function copyIn(FS, hostDir, memDir) {
    const copied = new Map();
    FS.mkdirTree(memDir);
    const walk = (relative) => {
        for (const raw of listed(path.join(hostDir, relative))) {
            // A name that is not UTF-8 has no faithful name in the emulator's
            // file system: it is left out, and left alone.
            const name = raw.toString('utf8');
            if (!Buffer.from(name, 'utf8').equals(raw)) continue;
            const inner = path.posix.join(relative, name);
            const host = path.join(hostDir, inner);
            const mem = path.posix.join(memDir, inner);
            const stat = fs.lstatSync(host);
            if (stat.isDirectory()) {
                FS.mkdir(mem);
                copied.set(inner, { directory: true });
                walk(inner);
            } else if (stat.isFile()) {
                const contents = readable(host);
                if (contents === null) continue;
                FS.writeFile(mem, contents);
                FS.utime(mem, stat.atimeMs, stat.mtimeMs);
                if ((stat.mode & 0o200) === 0) FS.chmod(mem, stat.mode & 0o555);
                copied.set(inner, { directory: false, size: stat.size, mtimeMs: stat.mtimeMs, writable: (stat.mode & 0o200) !== 0 });
            }
        }
    };
    walk('');
    return copied;
}

function memEntries(FS, memDir) {
    const found = new Map();
    const walk = (relative) => {
        for (const name of FS.readdir(path.posix.join(memDir, relative))) {
            if (name === '.' || name === '..') continue;
            const inner = path.posix.join(relative, name);
            const stat = FS.stat(path.posix.join(memDir, inner));
            const directory = FS.isDir(stat.mode);
            found.set(inner, { directory, size: stat.size, mode: stat.mode, mtimeMs: stat.mtime.getTime() });
            if (directory) walk(inner);
        }
    };
    walk('');
    return found;
}

// Makes hostDir hold what memDir holds: new and changed files are written
// with their times and write permission, what was copied in and is gone is
// removed. Nothing else in hostDir is touched.
function copyOut(FS, memDir, hostDir, copied) {
    const now = memEntries(FS, memDir);
    for (const [inner, entry] of now) {
        const host = path.join(hostDir, inner);
        const before = copied.get(inner);
        if (entry.directory) {
            if (!before || !before.directory) {
                if (before) fs.rmSync(host, { force: true });
                fs.mkdirSync(host, { recursive: true });
            }
            continue;
        }
        if (before && before.directory) fs.rmdirSync(host);
        const writable = (entry.mode & 0o200) !== 0;
        const unchanged = before && !before.directory && before.size === entry.size &&
            Math.floor(before.mtimeMs) === entry.mtimeMs && before.writable === writable;
        if (unchanged) continue;
        const exists = fs.existsSync(host);
        const hostMode = exists ? fs.statSync(host).mode & 0o777 : 0o644;
        if (exists) fs.chmodSync(host, hostMode | 0o200);
        fs.writeFileSync(host, FS.readFile(path.posix.join(memDir, inner)));
        fs.chmodSync(host, writable ? hostMode | 0o200 : hostMode & ~0o222);
        fs.utimesSync(host, new Date(entry.mtimeMs), new Date(entry.mtimeMs));
    }
    // Deepest first, so that a folder is empty of what we know when it goes.
    const gone = [...copied.keys()].filter((inner) => !now.has(inner)).sort().reverse();
    for (const inner of gone) {
        const host = path.join(hostDir, inner);
        if (copied.get(inner).directory) {
            try {
                fs.rmdirSync(host);
            } catch (error) {
                if (error.code !== 'ENOENT' && error.code !== 'ENOTEMPTY') throw error;
            }
        } else {
            fs.rmSync(host, { force: true });
        }
    }
}

module.exports = { copyIn, copyOut };
