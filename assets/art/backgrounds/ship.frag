<g stroke="{{OUTLINE}}" stroke-width="1" stroke-linejoin="round" opacity="{{HULLO}}">
<path d="M 150 150 L 170 96 L 290 100 L 310 150 Z" fill="{{HULL}}"/>
<path d="M 172 100 L 290 104" stroke="{{HULL2}}" stroke-width="3"/>
<path d="M 180 120 L 300 122 M 176 134 L 304 136" stroke="{{HULL2}}" stroke-width="1.5"/>
<path d="M 228 100 L 222 30 L 226 30 L 234 100 Z" fill="{{HULL2}}"/>
<path d="M 224 40 L 260 46 L 262 70 L 228 66 Z" fill="{{SAIL}}" opacity="0.8"/>
<circle cx="200" cy="116" r="5" fill="{{PORT}}"/><circle cx="230" cy="117" r="5" fill="{{PORT}}"/><circle cx="260" cy="118" r="5" fill="{{PORT}}"/>
<path d="M 20 150 L 40 120 L 60 150 Z M 70 150 L 90 130 L 100 150 Z" fill="{{HULL2}}" opacity="0.6"/>
</g>
<g fill="{{WEED}}" stroke="{{OUTLINE}}" stroke-width="1">
<path d="M 120 150 C {{S*4+114}} 130 {{S*4+126}} 120 {{S*6+118}} 100 C {{S*6+128}} 118 {{S*4+132}} 132 128 150 Z"/>
<path d="M 30 152 C {{C*4+24}} 132 {{C*4+36}} 120 {{C*6+28}} 104 C {{C*6+40}} 120 {{C*4+42}} 134 38 152 Z"/>
</g>
