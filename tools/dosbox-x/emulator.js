'use strict';
// Starts DOSBox-X, the WebAssembly build of the npm package "emulators",
// headless in this process through the package's Node entry.
const fs = require('fs');
const path = require('path');

const dist = path.join(__dirname, 'node_modules', 'emulators', 'dist');

// Starts DOSBox-X with the given configuration text. prepare(FS) runs on the
// module's in-memory file system once it exists and before DOSBox-X reads
// its configuration, so that it can lay out the folders to mount; the
// returned promise gives the package's command interface.
async function startDosboxX(configuration, prepare) {
    const moduleFile = path.join(dist, 'wdosbox-x.js');
    if (!fs.existsSync(moduleFile)) {
        throw new Error(`${moduleFile} is missing: run scripts/install-deps`);
    }
    const resolved = require.resolve(moduleFile);
    const factory = require(resolved);
    require.cache[resolved].exports = async (module) => {
        const instance = await factory(module);
        prepare(module.FS);
        return instance;
    };
    require(path.join(dist, 'emulators.js'));
    const emulators = global.emulators;
    emulators.pathPrefix = dist + path.sep;
    return emulators.dosboxXNode([configuration]);
}

module.exports = { startDosboxX };
